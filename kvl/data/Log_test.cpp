/*
 * Checks which sink a log line reaches: the one for its level, the plain one behind it, or the
 * separate notification sink. The sinks are static members of Log, so the fixture clears them
 * before and after each test. Tests install lambdas that collect lines in vectors and compare what
 * arrived.
 */
#include "kvl/data/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KVL {
namespace {

class LogTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    Log::_Log = nullptr;
    Log::_LogError = nullptr;
    Log::_LogWarning = nullptr;
    Log::_LogImportant = nullptr;
    Log::_LogDB = nullptr;
    Log::_LogUserLog = nullptr;
    Log::_Notification = nullptr;
  }
  // The sink keeps a reference to lines, so it must not outlive the fixture; TearDown drops it
  // before the vectors are destroyed.
  static Log::_LogDelegate Into(std::vector<std::string>& lines) {
    return [&lines](const std::string& line) { lines.push_back(line); };
  }
  std::vector<std::string> plain_, level_;
};

TEST_F(LogTest, LevelsFallBackToThePlainSinkWithTheirPrefix) {
  Log::_Log = Into(plain_);
  Log::WriteError("x");
  Log::WriteWarning("x");
  Log::WriteImportant("x");
  Log::WriteDB("x");
  Log::WriteUserLog("x {0}", 1);
  Log::Write("x");
  EXPECT_EQ(plain_, (std::vector<std::string>{"Error : x", "Warning : x", "Important : x", "DB : x",
                                              "UserLog : x 1", "x"}));
}

TEST_F(LogTest, ALevelSinkGetsTheTextAloneAndThePlainSinkNothing) {
  Log::_Log = Into(plain_);
  Log::_LogError = Into(level_);
  Log::WriteError("x");
  Log::WriteError("{0}-{1}", "a", 2);
  EXPECT_EQ(level_, (std::vector<std::string>{"x", "a-2"}));
  EXPECT_TRUE(plain_.empty());
}

TEST_F(LogTest, WithoutSinksNothingIsFormattedSoAMalformedFormatDoesNotFail) {
  // Formatting this would throw, since {1} has no argument; no exception shows that the missing
  // sink is noticed first.
  EXPECT_NO_THROW(Log::WriteError("{0} {1}", 1));
  EXPECT_NO_THROW(Log::Write("{", 1));
  EXPECT_NO_THROW(Log::WriteUserLog("{5}"));
}

TEST_F(LogTest, AMalformedFormatFailsWhenASinkWouldReceiveIt) {
  Log::_Log = Into(plain_);
  // The throw comes before the sink is called, so not even a partial line reaches plain_.
  EXPECT_THROW(Log::WriteWarning("{0} {1}", 1), FormatException);
  EXPECT_TRUE(plain_.empty());
}

TEST_F(LogTest, NotificationsNeverFallBack) {
  Log::_Log = Into(plain_);
  Log::SendNotification("n");
  Log::SendNotification("n {0}", 1);
  EXPECT_TRUE(plain_.empty());
  Log::_Notification = Into(level_);
  Log::SendNotification("n {0}", 1);
  EXPECT_EQ(level_, std::vector<std::string>{"n 1"});
}

TEST_F(LogTest, DisconnectPacketLogSwitchStartsOn) {
  EXPECT_TRUE(Log::g_UserDisconnectWithPacketLog);
}

}  // namespace
}  // namespace KVL
