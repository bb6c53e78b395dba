#include "startup/POPUP_Nickname.h"

#include <gtest/gtest.h>

#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerUiPort.h"
#include "startup/StartScene_test.h"

namespace {

using start_testing::StartScene;
using Mode = eNICKNAME_CREATE_TYPE;
using Refusal = POPUP_Nickname::Refusal;

TEST(NicknameRulesTest, LengthCountsUtf16UnitsAndEqualityIgnoresLetterCase) {
  POPUP_Nickname::Rules rules;
  rules.current = "Aster";
  rules.lengthMin = 2;
  rules.lengthMax = 8;
  const Refusal length{"POPUP_Nickname_ErrorLengthInvalid", {2, 8}};
  const Refusal equal{"POPUP_Nickname_ErrorChangeEqual", {}};
  struct Case {
    const char* name;
    std::optional<Refusal> refusal;
  };
  const Case cases[] = {
      {"Ab", std::nullopt},
      {"Abcdefgh", std::nullopt},
      {"A", length},
      {"Abcdefghi", length},
      {"", length},
      {"가나다라마바사아", std::nullopt},  // eight units in 24 bytes
      {"𝔸𝔹𝔺𝔻𝔼", length},               // five code points, ten units
      {"𝔸𝔹𝔺𝔻", std::nullopt},
      {"aSTER", equal},
      {"Asters", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(POPUP_Nickname::CheckLengthAndEqual(c.name, rules), c.refusal) << c.name;
  }
}

TEST(NicknameRulesTest, OnlyThePaidChangesApplyTheCountAndTheWaitSinceTheLastChange) {
  POPUP_Nickname::Rules rules;
  rules.changeCountMax = 3;
  rules.changeTimeoutDays = 7;
  rules.now = KVL::DateTime(2026, 5, 20, 1, 0, 0);
  struct Case {
    Mode mode;
    int changedCount;
    KVL::DateTime lastChanged;
    std::optional<Refusal> refusal;
  };
  const KVL::DateTime never = KVL::DateTime::MinValue();
  const Case cases[] = {
      {Mode::ChangeByPoint, 3, never, Refusal{"POPUP_Nickname_ChangCountMaxAlarm", {3, 3}}},
      {Mode::ChangeByGameItem, 2, never, std::nullopt},
      {Mode::ChangeByGameItem, 1, KVL::DateTime(2026, 5, 18, 23, 0, 0), Refusal{"POPUP_Nickname_ChangeTimeoutRemainAlarm", {5}}},
      {Mode::ChangeByPoint, 1, KVL::DateTime(2026, 5, 13, 23, 59, 0), std::nullopt},  // seven calendar days
      {Mode::ChangeForced, 3, KVL::DateTime(2026, 5, 19, 0, 0, 0), std::nullopt},
      {Mode::Create, 5, KVL::DateTime(2026, 5, 19, 0, 0, 0), std::nullopt},
  };
  for (const Case& c : cases) {
    rules.mode = c.mode;
    rules.changedCount = c.changedCount;
    rules.lastChanged = c.lastChanged;
    EXPECT_EQ(POPUP_Nickname::CheckChangeLimits(rules), c.refusal)
        << static_cast<int>(c.mode) << " count " << c.changedCount;
  }
  EXPECT_EQ(POPUP_Nickname::StripControls("\tAs\nte\r\nr "), "Aster ");
}

// The account's name check shows its refusals through the player's UI port.
class ToastRecorder : public PlayerUiPort {
 public:
  std::vector<std::string> toasts;
  void ShowToast(const std::string& text) override { toasts.push_back(text); }
};

class NicknamePopupTest : public ::testing::Test {
 protected:
  NicknamePopupTest() {
    auto port = std::make_unique<ToastRecorder>();
    accountToasts = port.get();
    PlayerUiPort::Install(std::move(port));
  }
  ~NicknamePopupTest() override {
    PlayerUiPort::Reset();
    PlayerDataBaseManager::ClearFromLogout();
  }
  void Open(Mode mode) {
    G2C_AccountLoginAck login;
    login.nick_name = "Aster";
    login.game_config.nickname_config.nickname_length_min = 2;
    login.game_config.nickname_config.nickname_length_max = 8;
    PlayerData::Instance().SetupFromLogin(login);
    ASSERT_TRUE(s.shell.Boot());
    ASSERT_TRUE(s.shell.InitGame());
    CS_Point cost;
    cost.point_type = ePOINT_TYPE::Gem;
    cost.point = 100;
    POPUP_Nickname::OpenPopup(mode, cost, 0, nullptr);
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
    popup = dynamic_cast<POPUP_Nickname*>(s.shell.objects.popups->CurrentPopup());
    ASSERT_NE(popup, nullptr);
    toast = h.Find<UILabel>("**/Alarm/Frame/Text");
    ASSERT_NE(toast, nullptr);
  }
  engine::testing::Harness h;
  StartScene s{h};
  POPUP_Nickname* popup = nullptr;
  UILabel* toast = nullptr;
  ToastRecorder* accountToasts = nullptr;
};

TEST_F(NicknamePopupTest, CreationRefusesABadNameWithItsToastAndConfirmsAGoodOne) {
  Open(Mode::Create);
  EXPECT_TRUE(popup->m_CreateBtnRoot->gameObject().activeSelf());
  EXPECT_FALSE(popup->m_ChangeBtnRoot->gameObject().activeSelf());
  EXPECT_FALSE(popup->m_RandomCreateRoot->gameObject().activeSelf());
  popup->m_IDField->set_value("A");
  h.Tap("**/POPUP_Nickname/Frame/CreateRoot/Btn_Create");
  EXPECT_EQ(toast->text(), "POPUP_Nickname_ErrorLengthInvalid");
  toast->set_text("");
  popup->m_IDField->set_value("aSTER");
  h.Tap("**/POPUP_Nickname/Frame/CreateRoot/Btn_Create");
  EXPECT_EQ(toast->text(), "POPUP_Nickname_ErrorChangeEqual");
  toast->set_text("");
  // The tab goes before the check; the space is refused by the account's name check.
  popup->m_IDField->set_value("Bo ra");
  h.Tap("**/POPUP_Nickname/Frame/CreateRoot/Btn_Create");
  EXPECT_EQ(accountToasts->toasts, (std::vector<std::string>{"POPUP_Nickname_ErrorCharInvalid"}));
  popup->m_IDField->set_value("Bo\tra");
  h.Tap("**/POPUP_Nickname/Frame/CreateRoot/Btn_Create");
  h.Frames(30);
  EXPECT_EQ(toast->text(), "");
  EXPECT_EQ(s.shell.MessageText(), "POPUP_Nickname_ConfirmMessage");
}

TEST_F(NicknamePopupTest, APaidChangeShowsTheCostAndItsWarning) {
  Open(Mode::ChangeByPoint);
  EXPECT_FALSE(popup->m_CreateBtnRoot->gameObject().activeSelf());
  EXPECT_TRUE(popup->m_ChangeBtnRoot->gameObject().activeSelf());
  EXPECT_TRUE(popup->m_ChangeWarningRoot->gameObject().activeSelf());
  EXPECT_TRUE(popup->m_ChangeCostPointIcon->gameObject().activeSelf());
  EXPECT_FALSE(popup->m_ChangeCostGameItemIcon->gameObject().activeSelf());
  EXPECT_EQ(popup->m_ChangeCostValueText->text(), "-100");
  // No gems held: the cost shows in red.
  EXPECT_GT(popup->m_ChangeCostValueText->color().r, popup->m_ChangeCostValueText->color().g);
}

}  // namespace
