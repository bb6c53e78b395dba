#include "screens/home/POPUP_AccountLevelUp.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "net/messages/CS_ClientUnlockContent.h"
#include "net/messages/Enums.h"
#include "screens/home/HomeScene_test.h"
#include "ui/PopupBase.h"

namespace {

class LevelAccount : public HomeAccountPort {
 public:
  std::set<eCARD_CONFIG_HAS_FLAGS> cardFlags;
  std::vector<CS_ClientUnlockContent> opened;
  std::vector<std::string> saved;
  std::vector<std::pair<int, int>> asked;

  bool HasCardConfigFlag(eCARD_CONFIG_HAS_FLAGS flag) override { return cardFlags.contains(flag); }
  std::vector<CS_ClientUnlockContent> FindLockedContent(int32_t from, int32_t to) override {
    asked.emplace_back(from, to);
    return opened;
  }
  void AddUnlockedPopups(const std::vector<CS_ClientUnlockContent>& contents) override {
    for (const auto& c : contents) saved.push_back(c.unlock_content);
  }
};

// Opens an unlock popup exactly when contents were recorded, as the tutorial controller does.
class LevelScreens : public home_testing::FakeScreens {
 public:
  LevelScreens(home_testing::Calls& calls, LevelAccount& account)
      : FakeScreens(calls), account_(account) {}
  delegatePopupCallback unlockHandler;
  bool CheckAllUnlockedPopup(delegatePopupCallback closed) override {
    if (account_.saved.empty()) return false;
    unlockHandler = std::move(closed);
    return true;
  }

 private:
  LevelAccount& account_;
};

class POPUP_AccountLevelUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto account = std::make_unique<LevelAccount>();
    account_ = account.get();
    HomeAccountPort::Install(std::move(account));
    auto screens = std::make_unique<LevelScreens>(s_.calls, *account_);
    screens_ = screens.get();
    HomeScreensPort::Install(std::move(screens));
    ASSERT_TRUE(s_.Start());
  }
  POPUP_AccountLevelUp* Current() const {
    PopupBase* popup = s_.shell.objects.popups->CurrentPopup();
    return popup != nullptr ? dynamic_cast<POPUP_AccountLevelUp*>(popup) : nullptr;
  }
  void Open() {
    POPUP_AccountLevelUp::OpenPopup(
        9, 10, 30, 60, 50, 55, [&](int, const ValueArray&) { ++closes_; },
        [&](int, const ValueArray&) { ++unlockCloses_; });
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
    ASSERT_NE(Current(), nullptr);
  }
  void PressOK() {
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf("**/POPUP_AccountLevelUp/Frame/Btn_OK", point, &why)) << why;
    h_.TapAt(point);
    h_.Frames(30);
  }

  engine::testing::Harness h_;
  home_testing::HomeScene s_{h_};
  LevelAccount* account_ = nullptr;
  LevelScreens* screens_ = nullptr;
  int closes_ = 0;
  int unlockCloses_ = 0;
};

TEST_F(POPUP_AccountLevelUpTest, TheCardLineFollowsTheCardConfiguration) {
  using F = eCARD_CONFIG_HAS_FLAGS;
  struct Case {
    const char* name;
    std::set<F> flags;
    const char* third;  // empty: the line and both levels are empty
  };
  const Case cases[] = {
      {"gold level-up allowed", {}, "POPUP_AccountLevelUp_GoldCardLevelUp"},
      {"capped at the account level",
       {F::DisableGoldLevelUP, F::LevelMaxAccountMax},
       "POPUP_AccountLevelUp_CardLevelMaxAccountLevel"},
      {"neither", {F::DisableGoldLevelUP}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    account_->cardFlags = c.flags;
    Open();
    POPUP_AccountLevelUp* popup = Current();
    EXPECT_EQ(popup->m_PreStaminaNow->text(), "30");
    EXPECT_EQ(popup->m_NextStaminaMax->text(), "55");
    if (*c.third == '\0') {
      EXPECT_EQ(popup->m_ThirdText->text(), "");
      EXPECT_EQ(popup->m_PreCardLevelUp->text(), "");
      EXPECT_EQ(popup->m_NextCardLevelUp->text(), "");
    } else {
      EXPECT_NE(popup->m_ThirdText->text().find(c.third), std::string::npos);
      EXPECT_EQ(popup->m_PreCardLevelUp->text(), "9");
      EXPECT_EQ(popup->m_NextCardLevelUp->text(), "10");
    }
    PressOK();
  }
}

TEST_F(POPUP_AccountLevelUpTest, WithoutNewContentsNothingIsRecordedAndTheCallerHearsOfTheClose) {
  Open();
  PressOK();
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(account_->asked, (std::vector<std::pair<int, int>>{{9, 10}}));
  EXPECT_TRUE(account_->saved.empty());
  EXPECT_EQ(closes_, 1);
  EXPECT_FALSE(screens_->unlockHandler);
}

TEST_F(POPUP_AccountLevelUpTest, NewContentsAreRecordedAndTheirPopupsEndInsteadOfTheCaller) {
  CS_ClientUnlockContent raid;
  raid.unlock_content = "Raid";
  raid.show_unlocked_popup = true;
  account_->opened = {raid};
  Open();
  PressOK();
  EXPECT_EQ(account_->saved, (std::vector<std::string>{"Raid"}));
  EXPECT_EQ(closes_, 0) << "the caller's callback is dropped";
  ASSERT_TRUE(screens_->unlockHandler);
  screens_->unlockHandler(0, {});
  EXPECT_EQ(unlockCloses_, 1);
  EXPECT_EQ(closes_, 0);
}

}  // namespace
