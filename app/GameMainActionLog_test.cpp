/*
 * Runs a booted shell scene through the action log, the critical-bug list and the exception
 * report. The log and the bug list belong to the scene's one GameMain and may hold entries
 * already, so the tests that check their whole content first empty both with BugToString(true).
 * The exception tests follow a text from its report to the popup, then answer the box and read the
 * disconnect packet that arrived at the live server.
 */
#include <gtest/gtest.h>

#include "app/GameMain.h"
#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/Network.h"

namespace {

class GameMainActionLogTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s_.Boot()); }
  // Declared before the scene, which is built on it and so has to be destroyed first.
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
};

TEST_F(GameMainActionLogTest, EntriesNameTheirTypeTheMinuteAndTheirParameters) {
  TolvTime::set_SERVER_TIME(KVL::DateTime(2024, 5, 1, 10, 7, 9));
  s_.main->AddGameActionLog(eGAME_ACTION_LOG_TYPE::PO, {"POPUP_Post", "3", "x"});
  s_.main->AddGameActionLog(eGAME_ACTION_LOG_TYPE::AP);
  const std::deque<std::string>& log = s_.main->GameActionQueue();
  // Counted from the end, as the queue may already hold entries from the boot. At 10:07:09 the
  // stamp is 07:09, without the hour.
  EXPECT_EQ(log[log.size() - 2], "[PO][07:09]:POPUP_Post,3,x");
  EXPECT_EQ(log.back(), "[AP][07:09]");
}

TEST_F(GameMainActionLogTest, TheLogKeepsTheLastTwentyOneAfterTwentyFiveEntries) {
  s_.main->BugToString(true);
  for (int i = 0; i < 25; ++i)
    s_.main->AddGameActionLog(eGAME_ACTION_LOG_TYPE::PL, {std::to_string(i)});
  const std::deque<std::string>& log = s_.main->GameActionQueue();
  // An entry is dropped only when the size already exceeds the maximum, so the queue settles one
  // above it. Of the entries 0 to 24 the first four are gone and 4 is at the front.
  ASSERT_EQ(log.size(), 21u);
  EXPECT_TRUE(log.front().ends_with(":4")) << log.front();
  EXPECT_TRUE(log.back().ends_with(":24")) << log.back();
}

TEST_F(GameMainActionLogTest, TheBugReportTakesTheBugsAndOnRequestTheActions) {
  s_.main->BugToString(true);
  EXPECT_EQ(s_.main->AddCriticalBug("no icon"), "no icon");
  s_.main->AddCriticalBug("no sound");
  s_.main->AddGameActionLog(eGAME_ACTION_LOG_TYPE::PL, {"PAGE_Main"});
  EXPECT_EQ(s_.main->BugToString(false), "no icon\nno sound\n");
  // A report without the actions empties the bug list but leaves the queue for a later one.
  EXPECT_EQ(s_.main->GameActionQueue().size(), 1u);
  s_.main->AddCriticalBug("no text");
  s_.main->set_CriticalBugIgnore(true);
  s_.main->AddCriticalBug("ignored");
  const std::string report = s_.main->BugToString(true);
  EXPECT_TRUE(report.starts_with("no text\n[PL][")) << report;
  EXPECT_TRUE(report.ends_with(":PAGE_Main->\n")) << report;
  EXPECT_TRUE(s_.main->GameActionQueue().empty());
  EXPECT_EQ(s_.main->BugToString(true), "");
}

TEST_F(GameMainActionLogTest, AnExceptionShowsItsTextCutInWholeCharactersAndEndsTheConnection) {
  // 2,047 ASCII characters, then a character of two UTF-16 units that would straddle the cut.
  const std::string text = std::string(2047, 'e') + "\xF0\x9F\x98\x80" + std::string(900, 'f');
  s_.main->UnHandledException(text);
  ASSERT_TRUE(s_.RunUntilPopup());
  // The whole character would need units 2,048 and 2,049, so it drops out and 2,047 units remain
  // before the dots.
  const std::string shown = std::string(2047, 'e') + "...";
  EXPECT_EQ(s_.MessageText(), shown);
  shell_testing::LiveGame live;
  s_.main->AddCriticalBug("bug");
  s_.Answer(1, 0);
  EXPECT_FALSE(Network::Instance().is_Connected());
  const std::vector<KVL::PacketDisconnect> closes = live.ClientDisconnects("game", 1);
  ASSERT_FALSE(closes.empty());
  EXPECT_EQ(closes.back().error_code, -100);
  // The report is put together when the box is answered, so it holds a bug added after the box
  // opened.
  EXPECT_TRUE(closes.back().error_string.starts_with(shown + ">>>bug\n"));
}

TEST_F(GameMainActionLogTest, EngineExceptionsAndAssertsAreReportedAndOtherEntriesAreNot) {
  LoadStringTable({});
  engine::Log::Warning("a warning");
  engine::Log::Error("an error");
  h_.Frames(10);
  EXPECT_EQ(s_.objects.popups->CurrentPopup(), nullptr);
  engine::Log::Exception("NullReference", "at Page.Begin");
  ASSERT_TRUE(s_.RunUntilPopup());
  EXPECT_EQ(s_.MessageText(), "C:NullReference ST:at Page.Begin");
  // Without a game connection the box leads back to the splash page, closing the login connection.
  shell_testing::LiveGame live;
  ASSERT_TRUE(live.ConnectLogin());
  ASSERT_FALSE(Network::Instance().is_Connected());
  s_.Answer(1, 0);
  const std::vector<KVL::PacketDisconnect> closes = live.ClientDisconnects("login", 1);
  ASSERT_FALSE(closes.empty());
  EXPECT_EQ(closes.back().error_code, -103);
  EXPECT_TRUE(shell_testing::Contains(s_.actions, "PL:PAGE_Splash"));
}

TEST_F(GameMainActionLogTest, TheCallbackProxysStringConversionIsIgnored) {
  // Both search words match without regard to letter case, which is why this spelling is
  // recognised.
  s_.main->UnHandledException("Exception: CallbackProxy.ToString() is not supported");
  h_.Frames(10);
  EXPECT_EQ(s_.objects.popups->CurrentPopup(), nullptr);
  EXPECT_TRUE(h_.log().Contains(engine::LogType::Warning, "ignored"));
}

}  // namespace
