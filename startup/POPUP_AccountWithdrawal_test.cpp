/*
 * Checks the withdrawal popup first through its static text functions and then through taps in a
 * running start scene. The scene tests boot the shell, open the popup, fill its input field and
 * tap the confirm button. One of them watches the toast for a refusal, and the other reads the
 * request that a scripted game server receives and waits for the title page.
 */
#include "startup/POPUP_AccountWithdrawal.h"

#include <gtest/gtest.h>

#include "app/AlarmManager.h"
#include "engine/ui/UILabel.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "startup/StartScene_test.h"

namespace {

using start_testing::StartScene;

TEST(AccountWithdrawalTextTest,
     TheCheckTextMatchesInAnyLetterCaseButNotWithSpacesAndIsSentTrimmedInLowerCase) {
  EXPECT_EQ(POPUP_AccountWithdrawal::CheckText("", "QV7K2P9D"), "QV7K2P9D");
  EXPECT_EQ(POPUP_AccountWithdrawal::CheckText("DELETE", "QV7K2P9D"), "DELETE");
  struct Case {
    const char* typed;
    const char* check;
    bool matches;
  };
  // The rows with an outer space fail because Matches does not trim. The accented pair shows that
  // lower-casing reaches beyond ASCII letters, and the last row shows that empty input does not
  // match a code.
  const Case cases[] = {
      {"QV7K2P9D", "QV7K2P9D", true},   {"qv7k2p9d", "QV7K2P9D", true},
      {"Qv7K2p9D", "qv7k2p9d", true},   {" QV7K2P9D", "QV7K2P9D", false},
      {"QV7K2P9D ", "QV7K2P9D", false}, {"QV7K2P9", "QV7K2P9D", false},
      {"ÉCRIRE", "écrire", true},       {"", "QV7K2P9D", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(POPUP_AccountWithdrawal::Matches(c.typed, c.check), c.matches)
        << c.typed << " / " << c.check;
  }
  EXPECT_EQ(POPUP_AccountWithdrawal::InputCode("  QV7K2P9D\t"), "qv7k2p9d");
}

TEST(AccountWithdrawalPopupTest, AWrongCheckTextIsRefusedWithAToastAndTheRightOneIsNot) {
  engine::testing::Harness h;
  StartScene s(h);
  ASSERT_TRUE(s.shell.Boot());
  ASSERT_TRUE(s.shell.InitGame());
  POPUP_AccountWithdrawal::OpenPopup(nullptr);
  ASSERT_TRUE(s.shell.RunUntilPopup());
  // These frames let the popup's opening run before the test looks it up and taps it.
  h.Frames(30);
  auto* popup = dynamic_cast<POPUP_AccountWithdrawal*>(s.shell.objects.popups->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  // Without a fixed text or an account code the check text is empty; the tests set their own.
  auto* toast = h.Find<UILabel>("**/Alarm/Frame/Text");
  ASSERT_NE(toast, nullptr);
  popup->m_InputField->set_value("wrong");
  h.Tap("**/POPUP_AccountWithdrawal/Frame/Btn_Withdrawal");
  EXPECT_EQ(toast->text(), "POPUP_AccountWithdrawal_AccountCodeError");
  // The toast keeps its last text, so it is emptied here. If it is still empty after the second
  // tap, no new refusal was shown.
  toast->set_text("");
  popup->m_InputField->set_value(popup->GetCheckText());
  h.Tap("**/POPUP_AccountWithdrawal/Frame/Btn_Withdrawal");
  EXPECT_EQ(toast->text(), "");
}

// The game server's answer to a withdrawal that the player confirmed with the right text.
TEST(AccountWithdrawalPopupTest,
     TheRightTextInAnyCaseIsSentInLowerCaseAndTheServersYesSignsOutToTheTitle) {
  engine::testing::Harness h;
  StartScene s(h);
  ASSERT_TRUE(s.shell.Boot());
  ASSERT_TRUE(s.shell.InitGame());
  G2C_AccountLoginAck login;
  login.player_idx = 100027;
  login.player_idx_code = "QV7K2P9D";
  // The login has to be in place before the popup opens, because Init copies the account code at
  // that moment.
  PlayerData::Instance().SetupFromLogin(login);
  start_testing::GameServer game(
      h, R"("C2G_AccountWithdrawal": {"answer": [{"message": "G2C_AccountWithdrawalAck",
                                                                          "fields": {"success": true}}]})");
  POPUP_AccountWithdrawal::OpenPopup(nullptr);
  ASSERT_TRUE(s.shell.RunUntilPopup());
  h.Frames(30);
  auto* popup = dynamic_cast<POPUP_AccountWithdrawal*>(s.shell.objects.popups->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->GetCheckText(), "QV7K2P9D");
  // The mixed case differs from both the shown code and the sent one, so this one input tests the
  // match as well as the lower-casing of the request.
  popup->m_InputField->set_value("qv7K2p9d");
  // The send locks input before the harness sees the click: tapped by its screen point.
  engine::Vector2 point;
  ASSERT_TRUE(h.ScreenPointOf("**/POPUP_AccountWithdrawal/Frame/Btn_Withdrawal", point));
  h.TapAt(point);
  // The request arrives some frames after the tap, so the test runs the game until the server has
  // exactly one.
  ASSERT_TRUE(game.Until([&] { return game.Received("C2G_AccountWithdrawal").size() == 1; },
                         "the request"));
  const Json sent = game.Received("C2G_AccountWithdrawal")[0];
  EXPECT_EQ(sent["set_withdrawal"], true);
  EXPECT_EQ(sent["input_code"], "qv7k2p9d");
  EXPECT_EQ(sent["account_idx"], 100027);
  EXPECT_TRUE(game.Until([&] { return shell_testing::Contains(s.shell.actions, "PL:PAGE_Title"); },
                         "the title"));
  // PlayerData is a singleton that outlives this test, so the login is cleared for the tests that
  // follow.
  PlayerDataBaseManager::ClearFromLogout();
}

}  // namespace
