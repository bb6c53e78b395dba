#pragma once
// TolvTime: the client's one clock. Every countdown, end time and "today" compares with REAL_TIME:
// the last server time set (with the measured network latency added), advanced by the engine's
// real time since then. Never the device clock.
//
//   TolvTime::set_SERVER_TIME(ack.server_time);         // from a game-server answer
//   if (TolvTime::REAL_TIME() >= event.end_time) ...
//   int id = TolvTime::AddOneSecondsTimer([] { ... }, false);   // once a second (unscaled time)
//
// Time synchronisation: while on, a C2G_TimeSync goes out every interval seconds (checked once per
// one-second tick); each answer adds a latency sample, and the estimate is the mean of the
// samples that survive a median and deviation filter once six have gathered. Turning it off
// forgets the estimate. The game connection comes through a port that the network fills
// (SetConnection); without one, or while it is down, nothing is sent but the schedule moves on.
//
// The static text operations (durations, dates, countdowns) are in TolvTimeText.cpp. Main thread
// only. Sections: clock; one-second tick; synchronisation; date sums; time scale; texts; tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/time/Time.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/TimeSpan.h"

struct C2G_TimeSync;

class TolvTime {
 public:
  using delegateOneSecondsTimer = std::function<void()>;

  // What the clock needs of the game-server connection.
  class Connection {
   public:
    virtual ~Connection() = default;
    virtual bool is_Connected() const = 0;
    virtual void SendPacket(const C2G_TimeSync& packet) = 0;
  };

  // ---- clock
  // The server clock now; the addition rounds to whole milliseconds. No system call, no allocation.
  static KVL::DateTime REAL_TIME() {
    return s_.settedServerTime.AddSeconds(engine::Time::realtimeSinceStartupAsDouble() -
                                          s_.settedRealTimeSinceStartup);
  }
  static KVL::TimeSpan REAL_TIMESPAN() { return KVL::TimeSpan(REAL_TIME().Ticks()); }
  // The server time as last set (not advanced).
  static KVL::DateTime SERVER_TIME() { return s_.settedServerTime; }
  // Stores the time plus the latency estimate, noting the real time of the moment.
  static void set_SERVER_TIME(KVL::DateTime value);

  // ---- one-second tick
  // The frame pump's step: once a second of unscaled time (the excess dropped) the subscribers run
  // in subscription order, then a due synchronisation.
  static void UpdateTime();
  // Subscribes; with first_call the new subscriber also runs at once. The answer names the
  // subscription for RemoveOneSecondsTimer.
  static int AddOneSecondsTimer(delegateOneSecondsTimer callback, bool first_call);
  static void RemoveOneSecondsTimer(int subscription);

  // ---- synchronisation
  static void SetConnection(std::shared_ptr<Connection> connection);
  // Sends a request when connected and schedules the next one in every case.
  static void TimeSync_DO();
  static void TimeSync_NextTimeReset();
  static bool time_sync_enable() { return s_.timeSyncEnable; }
  // Off also forgets the latency estimate and every sample.
  static void set_time_sync_enable(bool value);
  // The fields of G2C_TimeSyncAck.
  static void TimeSync_Received(KVL::DateTime server_time, int interval);
  static float TimeSync_LatencyReCalc();
  static float NetworkLatency() { return s_.timeSyncNetworkLatency; }
  static const std::vector<float>& LatencySamples() { return s_.timeSyncLatencyList; }
  static KVL::DateTime NextTimeSync() { return s_.timeSyncNextTime; }
  static int TimeSyncInterval() { return s_.timeSyncInterval; }

  // ---- date sums
  // Calendar days from target to today (positive when target lies before today).
  static int CalcDaysFromNow(KVL::DateTime target);
  static int CalcDays(KVL::DateTime src, KVL::DateTime target);
  // How far REAL_TIME has come through [begin, end] (is_fill), or what remains (1 - that); not
  // clamped. A window of no length reads 1 from its end on, 0 before.
  static float CalcRemainTimeValue(KVL::DateTime begin, KVL::DateTime end, bool is_fill);

  // ---- time scale: the engine's, with the widget toolkit on unscaled time; answers the scale read
  // back.
  static float SetTimeScale(float value);

  // ---- texts (TolvTimeText.cpp); each unit's words come from its string-table key
  enum class eParseDatetimFlag : int32_t {
    None = 0,
    YEAR = 1,
    MONTH = 2,
    DAY = 4,
    HOUR = 8,
    MINUTES = 16,
    YEAR_CHECK = 256,
    HOUR_CHECK = 512,
    MINUTES_CHECK = 1024,
    WITH_SPACE = 4096,
    ALL = 65535,
  };

  static std::string ParserByDay(int day);
  static std::string ParserByHour(int hour);
  static std::string ParserByMin(int min);
  static std::string ParserBySec(int sec, int milli_sec, bool show_millisec);
  static std::string ParserByDayHour(int day, int hour);
  static std::string ParserByHourMin(int hour, int min);
  static std::string ParserByMinSec(int min, int sec, int millisec, bool show_millisec);
  // Whole total minutes (not limited to 59), then seconds and milliseconds.
  static std::string ParserByMinSec(double seconds, bool show_millisec);
  static std::string ParserByMinSec(int seconds);
  static std::string ParserByMonth(int month);
  static std::string ParserByMonthDay(int month, int day);
  static std::string ParserFullTime(KVL::DateTime value);
  static std::string ParserFullTimeMinute(KVL::DateTime value);
  static std::string ParseDayOfWeek(KVL::DayOfWeek day);
  static std::string ParserCountdown(KVL::TimeSpan span);

  // Durations that pick their units.
  static std::string Parser(KVL::TimeSpan span, bool show_millisec);
  static std::string ParserSeconds(float seconds, bool show_millisec);
  static std::string ParserMinutes(int minutes, bool show_millisec);
  // As Parser, a pair whose second unit is zero shrinks to its first.
  static std::string ParserAuto(KVL::TimeSpan span, bool show_millisec);
  // The largest non-zero unit alone.
  static std::string ParserShort(KVL::TimeSpan span, bool show_millisec);
  // What ParserShort without milliseconds shows of a span, kept by rows that compare it before
  // forming the text again.
  struct ShortSpan {
    enum class Unit : uint8_t { Day, Hour, Minute, Second };
    Unit unit = Unit::Second;
    int value = 0;
    bool operator==(const ShortSpan&) const = default;
  };
  static ShortSpan ShortOf(KVL::TimeSpan span);
  static std::string ParserShort(ShortSpan span);
  // Every non-zero unit from days to seconds, each further one after a space.
  static std::string ParserDuration(int seconds);

  // "0:0", "0:05", "01:05", "1:02:05", "1d 1:01:01": the largest present unit decides the form.
  static std::string ParserTimeFormat(float seconds);
  static std::string ParserTimeFormat(KVL::TimeSpan span);
  // One decimal, rounded up and never 10, in the toolkit's subscript markup: "3.[sub]1[/sub]".
  static std::string TimeSubscriptText(float time_value);
  // The minimum date-time means no begin, the maximum no end.
  static std::string GetBetweenTimeText(KVL::DateTime begin, KVL::DateTime end);
  static bool ContainDatetimeFlag(int flag, int check_flag) { return (flag & check_flag) != 0; }
  static bool ContainDatetimeFlag(int flag, eParseDatetimFlag check_flag) {
    return ContainDatetimeFlag(flag, static_cast<int>(check_flag));
  }
  // A readable date of the parts the flags choose (eParseDatetimFlag bits).
  static std::string ParseDatetimeGracefull(KVL::DateTime value, int flag);

  // ---- tests: every field back to its start (the server time to the device's local time now).
  static void Reset();

 private:
  struct State {
    KVL::DateTime settedServerTime = KVL::DateTime::Now();
    double settedRealTimeSinceStartup = 0.0;
    std::vector<std::pair<int, delegateOneSecondsTimer>> onOneSecondsTimer;
    int nextSubscription = 1;
    float secondsCheckLastTime = 0.0f;
    std::shared_ptr<C2G_TimeSync> timeSyncPacket;
    bool timeSyncEnable = false;
    KVL::DateTime timeSyncNextTime = KVL::DateTime::MinValue();
    int timeSyncInterval = 10;
    float timeSyncNetworkLatency = 0.0f;
    std::vector<float> timeSyncLatencyList;
    double timeSyncSendTime = 0.0;
    std::shared_ptr<Connection> connection;
  };
  static State s_;
};
