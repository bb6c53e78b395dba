/*
 * Drives GameMain through a booted shell scene with a live game connection and checks how it
 * handles purchase restores and PvP challenges. The restore tests hold back the platform's result,
 * move the clock, and then read the input lock, the ping check, the toast and a callback counter.
 * The challenge tests hand packets to GameMain and compare either the answers the game server
 * received or the screen calls the scene recorded. Answers and calls pile up during a test, so a
 * step that must be judged alone first moves the answer mark or clears the calls.
 */
#include <gtest/gtest.h>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/Network.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerData.h"
#include "ui/PopupBase.h"
#include "ui/TemplateParts.h"

namespace {

using shell_testing::Contains;
using shell_testing::RecordingPage;
using shell_testing::RegisterRecordingPage;

// Boots the scene before each test, so a test body starts with the shell already running. A failed
// assertion in SetUp skips the body.
class GameMainRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.InitGame());
    ASSERT_TRUE(s_.Boot());
    LoadStringTable({{"Main_SyncPurchaseFinished", "Purchases restored"},
                     {"Main_SyncPurchaseEmpty", "Nothing to restore"}});
  }
  // The game connection's ping check, which a restore turns off while it waits.
  static bool PingCheck() { return Network::Instance().GetGameServer()->EnablePingCheck(); }
  // The PvP answers the game server received from this test on.
  std::vector<C2G_PvPResponse> PvPResponses(size_t count = 0) {
    live_.Settle();
    // The count handed on is a total, so the answers already passed over are added: with 3 seen
    // and 1 expected it asks for 4.
    std::vector<C2G_PvPResponse> all = live_.Received<C2G_PvPResponse>("game", pvpSeen_ + count);
    // Cuts off the answers before the mark. The mark must not exceed the list's size, which holds
    // because it was taken from an earlier size of the same list.
    return {all.begin() + static_cast<long>(pvpSeen_), all.end()};
  }
  // Moves the mark to the present end of the list. Call it before the step under test, or that
  // step's own answer is cut off too.
  void ForgetPvPResponses() { pvpSeen_ = live_.Received<C2G_PvPResponse>("game").size(); }
  std::string Toast() const {
    const Alarm* alarm = s_.objects.alarms->GetAlarm();
    // An alarm that is not showing gives an empty string, so a comparison with a text also proves
    // that the toast is up.
    return alarm->State() != Alarm::eALARAM_STATE::None ? alarm->m_Text->text() : std::string();
  }

  // The scene keeps to this harness from its construction, so the harness has to be declared
  // first; it is then also destroyed last.
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
  shell_testing::LiveGame live_;  // the game connection is up
  size_t pvpSeen_ = 0;
};

// The result says whether a restore was started. With nothing to restore on the platform, the
// forced flag and the third argument are both needed to get true.
TEST_F(GameMainRequestsTest, NothingToRestoreAnswersFalse) {
  int finished = 0;
  EXPECT_FALSE(s_.main->CheckIAPRestoreSilent([&] { ++finished; }, false, false));
  // The account's forced flag counts only when asked to.
  PlayerData::Instance().CheckUpdateDataFlag4 = eCheckUpdateDataFlag4::IAPSyncForceLegacy;
  EXPECT_FALSE(s_.main->CheckIAPRestoreSilent([&] { ++finished; }, false, false));
  EXPECT_TRUE(s_.main->CheckIAPRestoreSilent([&] { ++finished; }, false, true));
  // The one counter covers all three calls. Even the started restore has not run its callback,
  // because no result was delivered to it.
  EXPECT_EQ(finished, 0);
}

TEST_F(GameMainRequestsTest, ARestoreLocksUntilItsResult) {
  s_.platform->hasRestore = true;
  int finished = 0;
  // The third argument is false, so this true comes from the platform's pending restore and not
  // from the account's flag.
  ASSERT_TRUE(s_.main->CheckIAPRestoreSilent([&] { ++finished; }, false, false));
  EXPECT_TRUE(UICamera::LockInputNotify);
  EXPECT_FALSE(PingCheck());
  // Ten seconds stay well inside the sixty second limit, so the result below meets a restore that
  // is still waiting.
  h_.Seconds(10.0f);
  s_.platform->restoreResult(eInAppPurchaseResult::RestroreSuccess, "");
  EXPECT_FALSE(UICamera::LockInputNotify);
  EXPECT_TRUE(PingCheck());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Toast(), "Purchases restored");
  // The time-out ends with the restore.
  h_.Seconds(61.0f);
  // 10 + 61 = 71 seconds have passed since the start, beyond the limit. A time-out left running
  // would have raised the counter to 2.
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(h_.log().Contains(engine::LogType::Warning, "Timeout detected"));
}

TEST_F(GameMainRequestsTest,
       ARestoreWithoutResultTimesOutAfterSixtySecondsAndALateResultOnlyTells) {
  s_.platform->hasRestore = true;
  int finished = 0;
  ASSERT_TRUE(s_.main->CheckIAPRestoreSilent([&] { ++finished; }, false, false));
  // The two waits bracket the limit: at 59 seconds the lock must still hold, at 60.5 it must be
  // gone.
  h_.Seconds(59.0f);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(UICamera::LockInputNotify);
  h_.Seconds(1.5f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(UICamera::LockInputNotify);
  EXPECT_TRUE(h_.log().Contains(engine::LogType::Warning, "OnPurchaseSync:Timeout detected!"));

  // Another request holds the lock when the result comes: it keeps it, and the handler ran once.
  s_.main->LockInput();
  // With the check off again, a late result that turned it on would show.
  Network::Instance().SetPingCheckEnable(false, 0);
  // Makes sure the check is really off, since the expectation after the late result would
  // otherwise prove nothing.
  ASSERT_FALSE(PingCheck());
  s_.platform->restoreResult(eInAppPurchaseResult::RestoreEmpty, "late");
  EXPECT_TRUE(UICamera::LockInputNotify);
  EXPECT_FALSE(PingCheck());
  // Still the single run from the time-out. The late result changes neither the lock nor the ping
  // check nor this count, yet its toast is shown.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Toast(), "Nothing to restore");
}

TEST_F(GameMainRequestsTest, TheConfirmationBoxStartsTheRestore) {
  s_.platform->hasRestore = true;
  // The second argument asks for the confirmation box. The call answers true at once, although the
  // restore itself still waits for the player.
  ASSERT_TRUE(s_.main->CheckIAPRestoreSilent(nullptr, true, false));
  ASSERT_TRUE(s_.RunUntilPopup());
  // Checked before the answer, so that the call found afterwards can only stem from the answer and
  // not from opening the box.
  EXPECT_FALSE(Contains(s_.calls, "iap.DoPurchaseRestore"));
  s_.Answer(1, 0);
  EXPECT_TRUE(Contains(s_.calls, "iap.DoPurchaseRestore"));
}

// Builds a friend challenge in which just the nickname varies. The tests use it to tell one
// challenge's answer or box from another's, and the type and account number are expected back in
// the refusal.
G2C_PvPRequestNotify Challenge(const char* nickname) {
  G2C_PvPRequestNotify packet;
  packet.pvp_type = ePvPType::PvPFriend;
  packet.req_account_idx = 9001;
  packet.req_nickname = nickname;
  packet.wait_timeout_seconds = 15;
  return packet;
}

// Runs one challenge against each state that blocks it. A pending tutorial or a dialogue is
// answered RejectTimeout, while a refusing page, a battle page or a battle result is answered
// InBattle.
TEST_F(GameMainRequestsTest, AChallengeIsRefusedWhileTheGameCannotTakeIt) {
  RegisterRecordingPage("PAGE_Battle");
  RegisterRecordingPage("PAGE_NoPvP", [](RecordingPage& page) { page.pvp = false; });
  const struct {
    const char* name;
    std::function<void()> setup;
    ePvPRequestResult result;
  } cases[] = {
      {"a basic tutorial is pending", [&] { shell_testing::SetBasicGuidePending(true); },
       ePvPRequestResult::RejectTimeout},
      {"a dialogue shows", [&] { s_.dialogue->show = true; }, ePvPRequestResult::RejectTimeout},
      {"the page refuses",
       [&] {
         s_.main->LoadPage("PAGE_NoPvP");
         // The refusal comes from the page object, so the page has to be the current one before
         // the challenge arrives.
         s_.RunUntilPage("PAGE_NoPvP");
       },
       ePvPRequestResult::InBattle},
      {"a battle page",
       [&] {
         s_.main->LoadPage("PAGE_Battle");
         s_.RunUntilPage("PAGE_Battle");
       },
       ePvPRequestResult::InBattle},
      {"a battle page loads", [&] { s_.main->LoadPage("PAGE_Battle"); },
       ePvPRequestResult::InBattle},
      {"a battle result shows",
       [&] {
         // The popup is built from a template found by its prefab path, so a bare one is
         // registered before it can be opened.
         engine::TemplateRegistry::Register(
             "Prefabs/POPUP/POPUP_BattleResult", [](engine::TemplateBuilder& b) {
               template_parts::PopupRoot<PopupBase>(b, "POPUP_BattleResult", 400, 300);
             });
         auto record = std::make_unique<PopupProperty>();
         record->m_PopupName = "POPUP_BattleResult";
         s_.objects.popups->OpenPopup(std::move(record));
         s_.RunUntilPopup();
       },
       ePvPRequestResult::InBattle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings every case back to the same page, since the case before may have ended on a battle
    // page or in the middle of loading one.
    s_.main->LoadPageForce("PAGE_Splash");
    s_.RunUntilPage("PAGE_Splash");
    shell_testing::SetBasicGuidePending(false);
    s_.dialogue->show = false;
    // Placed after the reset and before the setup, so that the one answer counted below belongs to
    // this case.
    ForgetPvPResponses();
    c.setup();
    s_.main->PvPRequestNotifyOpen(Challenge("Rival"));
    const std::vector<C2G_PvPResponse> answers = PvPResponses(1);
    // Stops the test on a wrong count, because the first element is read right after.
    ASSERT_EQ(answers.size(), 1u);
    const C2G_PvPResponse& answer = answers[0];
    EXPECT_EQ(answer.result, c.result);
    EXPECT_EQ(answer.pvp_type, ePvPType::PvPFriend);
    EXPECT_EQ(answer.req_account_idx, 9001);
    EXPECT_EQ(answer.req_nickname, "Rival");
    // Removes the battle result popup, which would otherwise make the next case refuse for the
    // wrong reason; the frames let the closing finish.
    s_.objects.popups->CloseAll(true);
    h_.Frames(20);
  }
}

TEST_F(GameMainRequestsTest, AChallengeOpensItsBoxAfterALoadAndASecondOneIsAnsweredOtherRequest) {
  RegisterRecordingPage("PAGE_Shop");
  RegisterRecordingPage("PAGE_Battle");
  s_.main->LoadPage("PAGE_Shop");
  // One frame starts the load without finishing it, so the first challenge has to be held back: no
  // answer and no box until the page is there.
  h_.Frames(1);
  s_.main->PvPRequestNotifyOpen(Challenge("Rival"));
  EXPECT_TRUE(PvPResponses().empty());
  EXPECT_FALSE(Contains(s_.calls, "screens.PvPBattle:Rival"));
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Shop"));
  EXPECT_TRUE(Contains(s_.calls, "screens.PvPBattle:Rival"));

  s_.main->PvPRequestNotifyOpen(Challenge("Second"));
  // "Rival" still waits for the player, so exactly one answer is expected and it must carry the
  // second nickname.
  const std::vector<C2G_PvPResponse> answers = PvPResponses(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].result, ePvPRequestResult::OtherRequest);
  EXPECT_EQ(answers[0].req_nickname, "Second");

  // Accepting goes to the battle page, and the next challenge may open again.
  ASSERT_TRUE(s_.RunUntilPopup());
  ASSERT_TRUE(s_.screens->AnswerPvP(1));
  EXPECT_TRUE(s_.RunUntilPage("PAGE_Battle"));
  // The battle page would refuse a challenge itself, so the shop is loaded again before the third
  // one is sent.
  s_.main->LoadPage("PAGE_Shop");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Shop"));
  s_.main->PvPRequestNotifyOpen(Challenge("Third"));
  EXPECT_TRUE(Contains(s_.calls, "screens.PvPBattle:Third"));
}

// A box released without its callback (every popup closed by a page change or a relogin) leaves
// no challenge pending: the next one opens its own box instead of being answered OtherRequest.
TEST_F(GameMainRequestsTest, AChallengeBoxClosedWithoutItsAnswerLeavesTheNextChallengeFree) {
  RegisterRecordingPage("PAGE_Shop");
  RegisterRecordingPage("PAGE_Title");
  const struct {
    const char* name;
    const char* page;  // where the box opens
    std::function<void()> closeAll;
  } rows[] = {
      {"a page load", "PAGE_Shop",
       [&] {
         s_.main->LoadPage("PAGE_Title");
         // A failed assertion here leaves just the lambda, so the check for no current popup after
         // closeAll is what ends the test.
         ASSERT_TRUE(s_.RunUntilPage("PAGE_Title"));
       }},
      {"a finished relogin on a start page", "PAGE_Title",
       [&] {
         s_.main->OnRelogin(true, eLoginProgress::Finished, 0, "");
         h_.Frames(3);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    s_.main->LoadPage(row.page);
    ASSERT_TRUE(s_.RunUntilPage(row.page));
    ForgetPvPResponses();
    s_.main->PvPRequestNotifyOpen(Challenge("First"));
    ASSERT_TRUE(s_.RunUntilPopup());
    // Proves that the popup about to be closed is the challenge's own box, not some other one.
    ASSERT_EQ(s_.objects.popups->CurrentPopup()->PopupName(), "POPUP_PvPBattle");
    row.closeAll();
    ASSERT_EQ(s_.objects.popups->CurrentPopup(), nullptr);

    // Drops the record of the first box, so that the search below looks at calls made after the
    // closing.
    s_.calls.clear();
    s_.main->PvPRequestNotifyOpen(Challenge("Next"));
    EXPECT_TRUE(PvPResponses().empty()) << "no OtherRequest answer";
    EXPECT_TRUE(Contains(s_.calls, "screens.PvPBattle:Next"));
    ASSERT_TRUE(s_.RunUntilPopup());
    // The second box still holds the wait.
    s_.main->PvPRequestNotifyOpen(Challenge("Third"));
    const std::vector<C2G_PvPResponse> answers = PvPResponses(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, ePvPRequestResult::OtherRequest);
    // Answers the open box, which ends its wait, so the next row starts with no challenge pending.
    ASSERT_TRUE(s_.screens->AnswerPvP(0));
    h_.Frames(10);
  }
}

}  // namespace
