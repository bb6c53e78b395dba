#include "startup/POPUP_AccountWithdrawal.h"

#include <gtest/gtest.h>

#include "startup/StartScene_test.h"

namespace {

using start_testing::StartScene;

TEST(AccountWithdrawalTextTest, TheCheckTextMatchesInAnyLetterCaseButNotWithSpacesAndIsSentTrimmedInLowerCase) {
  EXPECT_EQ(POPUP_AccountWithdrawal::CheckText("", "QV7K2P9D"), "QV7K2P9D");
  EXPECT_EQ(POPUP_AccountWithdrawal::CheckText("DELETE", "QV7K2P9D"), "DELETE");
  struct Case {
    const char* typed;
    const char* check;
    bool matches;
  };
  const Case cases[] = {
      {"QV7K2P9D", "QV7K2P9D", true},  {"qv7k2p9d", "QV7K2P9D", true},   {"Qv7K2p9D", "qv7k2p9d", true},
      {" QV7K2P9D", "QV7K2P9D", false}, {"QV7K2P9D ", "QV7K2P9D", false}, {"QV7K2P9", "QV7K2P9D", false},
      {"ÉCRIRE", "écrire", true},       {"", "QV7K2P9D", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(POPUP_AccountWithdrawal::Matches(c.typed, c.check), c.matches) << c.typed << " / " << c.check;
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
  h.Frames(30);
  auto* popup = dynamic_cast<POPUP_AccountWithdrawal*>(s.shell.objects.popups->CurrentPopup());
  ASSERT_NE(popup, nullptr);
  // Without a fixed text or an account code the check text is empty; the tests set their own.
  auto* toast = h.Find<UILabel>("**/Alarm/Frame/Text");
  ASSERT_NE(toast, nullptr);
  popup->m_InputField->set_value("wrong");
  h.Tap("**/POPUP_AccountWithdrawal/Frame/Btn_Withdrawal");
  EXPECT_EQ(toast->text(), "POPUP_AccountWithdrawal_AccountCodeError");
  toast->set_text("");
  popup->m_InputField->set_value(popup->GetCheckText());
  h.Tap("**/POPUP_AccountWithdrawal/Frame/Btn_Withdrawal");
  EXPECT_EQ(toast->text(), "");
}

}  // namespace
