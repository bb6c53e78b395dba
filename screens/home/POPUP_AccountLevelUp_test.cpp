/*
 * Drives the level-up popup through a home scene with a fake screens port, from login data to a
 * tap on its button. Each popup test logs in with chosen card flags and locked contents, opens the
 * popup for a gain from 9 to 10 and presses OK. Results are read from the labels, the save's
 * unlock list and two counters that tell the caller's callback from the unlock handler. One
 * further test checks a content row on its own, without opening the popup.
 */
#include "screens/home/POPUP_AccountLevelUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/messages/AccountMessages.h"
#include "net/messages/CS_ClientUnlockContent.h"
#include "net/messages/Enums.h"
#include "player/PlayerCardData.h"
#include "player/SaveData.h"
#include "screens/home/HomeScene_test.h"
#include "screens/home/UIAccountLevelUp_Conents.h"
#include "ui/PopupBase.h"

namespace {

using F = eCARD_CONFIG_HAS_FLAGS;

// The unlock popups the account's save records, by content.
std::vector<std::string> Saved() {
  std::vector<std::string> saved;
  for (const auto& entry : SaveData::Instance().UnlockedPopupList()) saved.push_back(entry.content);
  return saved;
}

// The show flag is always set, so contents differ only in name and level.
CS_ClientUnlockContent Content(const char* name, uint8_t level) {
  CS_ClientUnlockContent content;
  content.unlock_content = name;
  content.unlocked_level = level;
  content.show_unlocked_popup = true;
  return content;
}

// Opens an unlock popup exactly when contents were recorded, as the tutorial controller does.
class LevelScreens : public home_testing::FakeScreens {
 public:
  using FakeScreens::FakeScreens;
  // Kept rather than run, so a test can check that it was handed over and then end the unlock
  // popups itself.
  delegatePopupCallback unlockHandler;
  bool CheckAllUnlockedPopup(delegatePopupCallback closed) override {
    // The answer comes from the save, so the popup must record its contents before it asks.
    if (SaveData::Instance().UnlockedPopupList().empty()) return false;
    unlockHandler = std::move(closed);
    return true;
  }
};

class POPUP_AccountLevelUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto screens = std::make_unique<LevelScreens>(s_.calls);
    // Install takes over the pointer, so a plain one is kept first for reading unlockHandler
    // later. The port is installed before the scene starts.
    screens_ = screens.get();
    HomeScreensPort::Install(std::move(screens));
    ASSERT_TRUE(s_.Start());
  }
  // The card configuration's flags and the contents locked at the account's login.
  static void Login(eCARD_CONFIG_HAS_FLAGS cardFlags, std::vector<CS_ClientUnlockContent> locked) {
    // Login data arrives in two messages: the card flags in the first, the locked contents in the
    // one after it.
    G2C_AccountLoginAck login;
    login.card_config.has_flags = cardFlags;
    home_testing::AccountModels::Login<PlayerCardData>(login);
    G2C_AccountLoginPostNotify post;
    post.locked_content_list = std::move(locked);
    home_testing::AccountModels::LoginPost<PlayerCardData>(post);
  }
  // Gives null both when no popup is open and when the current one is of another type, so a null
  // here can't tell the two apart.
  POPUP_AccountLevelUp* Current() const {
    PopupBase* popup = s_.shell.objects.popups->CurrentPopup();
    return popup != nullptr ? dynamic_cast<POPUP_AccountLevelUp*>(popup) : nullptr;
  }
  void Open() {
    // Every number differs, so a label filled from the wrong field shows up. The callbacks count
    // into the fixture, which therefore has to outlive the popup.
    POPUP_AccountLevelUp::OpenPopup(
        9, 10, 30, 60, 50, 55, [&](int, const ValueArray&) { ++closes_; },
        [&](int, const ValueArray&) { ++unlockCloses_; });
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    // Gives the opening time to finish before a test reads labels or taps.
    h_.Frames(30);
    ASSERT_NE(Current(), nullptr);
  }
  void PressOK() {
    engine::Vector2 point;
    std::string why;
    // Taps the button's place on screen instead of calling Close, so the template's collider and
    // named handler are tested too. The frames afterwards let the close animation reach its end,
    // where unlocks are handled.
    ASSERT_TRUE(h_.ScreenPointOf("**/POPUP_AccountLevelUp/Frame/Btn_OK", point, &why)) << why;
    h_.TapAt(point);
    h_.Frames(30);
  }

  // Declared before the scene because the scene is constructed from it, and members are built in
  // order of declaration.
  engine::testing::Harness h_;
  home_testing::HomeScene s_{h_};
  LevelScreens* screens_ = nullptr;
  int closes_ = 0;
  int unlockCloses_ = 0;
};

// A row naming an opened content shows the key's text, and its background only when asked.
TEST_F(POPUP_AccountLevelUpTest, AContentRowShowsItsTextAndItsBackgroundWhenAsked) {
  engine::GameObject& row = engine::GameObject::Create("Contents");
  UIAccountLevelUp_Conents& contents = row.AddComponent<UIAccountLevelUp_Conents>();
  contents.m_BG = &row.AddComponent<UISprite>();
  engine::GameObject& text = engine::GameObject::Create("WhatOpen", &row.transform());
  text.AddComponent<UILabel>();
  contents.m_WhatOpen = &text.AddComponent<LocalizeText>();
  // Both values run on the same row, true first, so the second pass proves that Setup hides a
  // background already shown.
  for (const bool bg : {true, false}) {
    SCOPED_TRACE(bg);
    contents.Setup("TBL_AccountLevel_UnlockNotifyText_Raid", bg);
    EXPECT_FLOAT_EQ(contents.m_BG->alpha(), bg ? 1.0f : 0.0f);
    EXPECT_EQ(contents.m_WhatOpen->InternalKey(), "TBL_AccountLevel_UnlockNotifyText_Raid");
  }
}

TEST_F(POPUP_AccountLevelUpTest, TheCardLineFollowsTheCardConfiguration) {
  struct Case {
    const char* name;
    F flags;
    const char* third;  // empty: the line and both levels are empty
  };
  const Case cases[] = {
      {"gold level-up allowed", F{}, "POPUP_AccountLevelUp_GoldCardLevelUp"},
      {"capped at the account level",
       static_cast<F>(static_cast<int32_t>(F::DisableGoldLevelUP) |
                      static_cast<int32_t>(F::LevelMaxAccountMax)),
       "POPUP_AccountLevelUp_CardLevelMaxAccountLevel"},
      {"neither", F::DisableGoldLevelUP, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Logs in again each round to replace the flags; the empty list leaves no content to unlock on
    // closing.
    Login(c.flags, {});
    Open();
    POPUP_AccountLevelUp* popup = Current();
    EXPECT_EQ(popup->m_PreStaminaNow->text(), "30");
    EXPECT_EQ(popup->m_NextStaminaMax->text(), "55");
    if (*c.third == '\0') {
      EXPECT_EQ(popup->m_ThirdText->text(), "");
      EXPECT_EQ(popup->m_PreCardLevelUp->text(), "");
      EXPECT_EQ(popup->m_NextCardLevelUp->text(), "");
    } else {
      // Looks for the key inside the text instead of comparing the whole, so anything around the
      // key is accepted.
      EXPECT_NE(popup->m_ThirdText->text().find(c.third), std::string::npos);
      EXPECT_EQ(popup->m_PreCardLevelUp->text(), "9");
      EXPECT_EQ(popup->m_NextCardLevelUp->text(), "10");
    }
    // Closes the popup so that the next round opens a new one, whose Init reads the new flags.
    PressOK();
  }
}

TEST_F(POPUP_AccountLevelUpTest, WithoutNewContentsNothingIsRecordedAndTheCallerHearsOfTheClose) {
  // Contents open at the old level and above the new one: none opens between 9 and 10.
  Login(F{}, {Content("Raid", 9), Content("Arena", 11)});
  Open();
  EXPECT_TRUE(
      home_testing::OpensWith(*Current(), *s_.shell.objects.popups, ePOPUP_ANIMATION_TYPE::Soft))
      << "the level-up opens softly";
  PressOK();
  EXPECT_EQ(Current(), nullptr);
  EXPECT_TRUE(Saved().empty());
  EXPECT_EQ(closes_, 1);
  // An empty handler shows that the port declined, which is why the caller's callback was kept and
  // counted once.
  EXPECT_FALSE(screens_->unlockHandler);
}

TEST_F(POPUP_AccountLevelUpTest, NewContentsAreRecordedAndTheirPopupsEndInsteadOfTheCaller) {
  Login(F{}, {Content("Guild", 9), Content("Raid", 10), Content("Arena", 11)});
  Open();
  PressOK();
  // Guild at 9 was open before and Arena at 11 is still locked, which leaves Raid at 10.
  EXPECT_EQ(Saved(), (std::vector<std::string>{"Raid"})) << "only what opens from 9 to 10";
  EXPECT_EQ(closes_, 0) << "the caller's callback is dropped";
  ASSERT_TRUE(screens_->unlockHandler);
  // Stands in for the last unlock popup closing. The arguments don't matter, as the counting
  // callback ignores them; the caller's counter must still be 0 afterwards.
  screens_->unlockHandler(0, {});
  EXPECT_EQ(unlockCloses_, 1);
  EXPECT_EQ(closes_, 0);
}

}  // namespace
