/*
 * Extrapolates the server clock from one shared state and corrects it by rounds of request and
 * answer. UpdateTime drives it: about once a second it runs the subscribers, then lets TimeSync_DO
 * send a request if one is due. TimeSync_DO stamps the send time; TimeSync_Received turns that
 * stamp into a latency sample, sets the clock with the new estimate and books the next round.
 * Nothing here locks, so calls must stay on one thread.
 */
#include "base/TolvTime.h"

#include <algorithm>
#include <cmath>

#include "engine/time/RealTime.h"
#include "net/messages/AccountMessages.h"

TolvTime::State TolvTime::s_;

void TolvTime::set_SERVER_TIME(KVL::DateTime value) {
  s_.settedServerTime = value.AddSeconds(s_.timeSyncNetworkLatency);
  s_.settedRealTimeSinceStartup = engine::Time::realtimeSinceStartupAsDouble();
}

// ---- one-second tick

void TolvTime::UpdateTime() {
  s_.secondsCheckLastTime += engine::Time::unscaledDeltaTime();
  if (s_.secondsCheckLastTime < 1.0f) return;
  s_.secondsCheckLastTime = 0.0f;
  if (!s_.onOneSecondsTimer.empty()) {
    // A subscriber may subscribe or leave while the tick runs.
    const auto subscribers = s_.onOneSecondsTimer;
    // Walking the copy means that a subscriber removed during the tick still runs this once, and
    // one added waits for the next tick.
    for (const auto& [id, callback] : subscribers) callback();
  }
  // The next time starts at the minimum date, so the first tick after enabling sends at once.
  if (s_.timeSyncEnable && REAL_TIME() >= s_.timeSyncNextTime) TimeSync_DO();
}

int TolvTime::AddOneSecondsTimer(delegateOneSecondsTimer callback, bool first_call) {
  const int id = s_.nextSubscription++;
  s_.onOneSecondsTimer.emplace_back(id, callback);
  // Calls the parameter, not the stored entry: the callback may subscribe too, which can move the
  // vector's elements.
  if (first_call && callback) callback();
  return id;
}

void TolvTime::RemoveOneSecondsTimer(int subscription) {
  std::erase_if(s_.onOneSecondsTimer,
                [subscription](const auto& entry) { return entry.first == subscription; });
}

// ---- synchronisation

void TolvTime::SetConnection(std::shared_ptr<Connection> connection) {
  s_.connection = std::move(connection);
}

void TolvTime::TimeSync_DO() {
  if (!s_.timeSyncPacket) s_.timeSyncPacket = std::make_shared<C2G_TimeSync>();
  if (s_.connection && s_.connection->is_Connected()) {
    s_.timeSyncSendTime = engine::Time::realtimeSinceStartupAsDouble();
    s_.connection->SendPacket(*s_.timeSyncPacket);
  }
  TimeSync_NextTimeReset();
}

void TolvTime::TimeSync_NextTimeReset() {
  // Booking a round also switches synchronisation on, so a direct TimeSync_DO call is enough to
  // start the cycle.
  s_.timeSyncEnable = true;
  s_.timeSyncNextTime = REAL_TIME().AddSeconds(s_.timeSyncInterval);
}

void TolvTime::set_time_sync_enable(bool value) {
  s_.timeSyncEnable = value;
  if (value) return;
  s_.timeSyncNetworkLatency = 0.0f;
  s_.timeSyncLatencyList.clear();
}

void TolvTime::TimeSync_Received(KVL::DateTime server_time, int interval) {
  s_.timeSyncInterval = interval;
  s_.timeSyncLatencyList.push_back(
      static_cast<float>(engine::Time::realtimeSinceStartupAsDouble() - s_.timeSyncSendTime));
  // The estimate must come first, because set_SERVER_TIME adds it; the next round is then booked
  // on the corrected clock.
  s_.timeSyncNetworkLatency = TimeSync_LatencyReCalc();
  set_SERVER_TIME(server_time);
  TimeSync_NextTimeReset();
}

float TolvTime::TimeSync_LatencyReCalc() {
  std::vector<float>& samples = s_.timeSyncLatencyList;
  const size_t n = samples.size();
  // Samples 0.1 five times and 0.7 once: median 0.1, deviation about 0.245, so 0.7 falls out and
  // the estimate is 0.1.
  if (n > 5) {
    std::sort(samples.begin(), samples.end());
    const float median = samples[n / 2];
    float squares = 0.0f;
    for (float sample : samples) squares += (sample - median) * (sample - median);
    const float deviation = std::sqrt(squares / static_cast<float>(n));
    std::erase_if(samples, [&](float sample) {
      return sample < median - deviation || sample > median + deviation;
    });
  }
  float estimate = 0.0f;
  if (!samples.empty()) {
    float sum = 0.0f;
    for (float sample : samples) sum += sample;
    estimate = sum / static_cast<float>(samples.size());
  }
  // The list is in ascending order here: the smallest samples go.
  while (samples.size() > 5) samples.erase(samples.begin());
  return estimate;
}

// ---- date sums

int TolvTime::CalcDaysFromNow(KVL::DateTime target) {
  return CalcDays(REAL_TIME(), target);
}

int TolvTime::CalcDays(KVL::DateTime src, KVL::DateTime target) {
  // Both times are cut to midnight first, so 00:01 today against 23:59 yesterday counts as 1 day.
  return (src.Date() - target.Date()).Days();
}

float TolvTime::CalcRemainTimeValue(KVL::DateTime begin, KVL::DateTime end, bool is_fill) {
  const KVL::DateTime now = REAL_TIME();
  const auto total = static_cast<float>((end - begin).TotalSeconds());
  float filled;
  if (total == 0.0f) {
    filled = now >= end ? 1.0f : 0.0f;  // a window of no length: over or not yet
  } else {
    // 25 seconds into a 100-second window, 75 remain: (100 - 75) / 100 = 0.25 filled, 0.75
    // remaining.
    filled = (total - static_cast<float>((end - now).TotalSeconds())) / total;
  }
  return is_fill ? filled : 1.0f - filled;
}

float TolvTime::SetTimeScale(float value) {
  engine::Time::set_timeScale(value);
  engine::RealTime::g_ignoreTimeScale = true;
  return engine::Time::timeScale();
}

void TolvTime::Reset() {
  // Subscribers and the connection go too, and ids restart at 1, so ids from before must not be
  // used for removal.
  s_ = State();
}
