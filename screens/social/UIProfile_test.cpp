/*
 * Checks the home page's profile block: which buff icons it shows, its fold button, experience
 * gauge, nickname and profile buttons. Begin fills the player data from login messages, loads the
 * page, then initialises the block and begins it, in that order. Buffs changes the stored buffs
 * and asks the block to redraw, and Shown reads the result back as category names. Tests that call
 * Begin in a loop uninitialise the block at the end of each round, so that the next round starts
 * with a new one.
 */
#include "screens/social/UIProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "data/LocalizeText.h"
#include "framework/core/WQX_Text.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerProfileData.h"
#include "screens/social/SocialPorts.h"
#include "screens/social/SocialScene_test.h"
#include "ui/TooltipManager.h"

namespace {

using social_testing::SocialScene;
using C = eGameBuffIconCategory;

// A buff of the category (by the types and sources that map to it), untimed unless given an end.
CS_GameBuffData Buff(C category, KVL::DateTime end = KVL::DateTime::MinValue()) {
  CS_GameBuffData buff;
  buff.buff_value = 10.0f;
  buff.end_time = end;
  // The item and event categories share the buff type ArenaBPUp and are told apart by the source
  // alone, so from_type has to be set for both. Categories not listed come out as event buffs.
  switch (category) {
    case C::gamebuff_expup:
      buff.buff_type = eGameBuffType::DungeonExpUp;
      break;
    case C::gamebuff_cardexpup:
      buff.buff_type = eGameBuffType::CardExpUp;
      break;
    case C::gamebuff_goldup:
      buff.buff_type = eGameBuffType::DungeonGoldUp;
      break;
    case C::gamebuff_equipdrop:
      buff.buff_type = eGameBuffType::DungeonEquipDrop;
      break;
    case C::gamebuff_cpdrop:
      buff.buff_type = eGameBuffType::DungeonCPDrop;
      break;
    case C::gamebuff_gameitem:
      buff.buff_type = eGameBuffType::ArenaBPUp;
      buff.from_type = eGameBuffFromType::GameItem;
      break;
    default:
      buff.buff_type = eGameBuffType::ArenaBPUp;
      buff.from_type = eGameBuffFromType::Event;
      break;
  }
  return buff;
}

class HomeProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // Requests are kept so that the profile button's one can be looked for afterwards.
    s_.KeepRequests();
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 4, 1, 12, 0, 0));
  }
  // Logged in with the level, experience and configuration; the block made on the home page and
  // begun.
  void Begin(int32_t level = 10, int32_t exp = 150, int32_t cap = 50,
             eNicknameChangeFlag nickname = {}, bool profiles = true) {
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.nick_name = "Aster";
    login.level = level;
    login.exp = exp;
    // With the default experience of 150 the progress is (150 - 100) / (300 - 100) = 0.25, and 300
    // - 150 = 150 is still needed.
    login.level_begin_exp = 100;
    login.level_next_exp = 300;
    login.game_config.account_level_max = static_cast<uint8_t>(cap);
    login.game_config.nickname_config.flags = nickname;
    PlayerDataBaseManager::SetupFromLogin(login);
    G2C_AccountLoginPostNotify post;
    // Without this flag the account counts as having no profiles, which swaps the button beside
    // the nickname.
    if (profiles) post.login_post_has_flag = eLOGINPOST_HAS_FLAG::ProfileAvailable;
    PlayerProfileData::Instance().SetupFromLoginPost(post);
    shell_testing::SetLoggedIn(true);
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    root_ = h_.Find("**/PAGE_Main");
    // The pointer is dereferenced just below, so a missing page has to stop here.
    ASSERT_NE(root_, nullptr);
    SocialHomeWidgets::ProfileInit(*root_);
    SocialHomeWidgets::ProfileBegin(*root_);
    h_.Frames(2);
  }
  void Buffs(std::vector<CS_GameBuffData> buffs) {
    // The redraw call is given only the page, so the buffs must be in the player data before it
    // runs.
    PlayerGameBuffData::Instance().UpdateBuff(buffs);
    SocialHomeWidgets::ProfileUpdateGameBuffs(*root_);
    h_.Frames(2);
  }
  // Looked up anew on every call, because a loop that calls Begin again replaces the block.
  UIProfile& profile() { return *h_.Find<UIProfile>("**/PAGE_Main/UIProfile"); }
  // The shown icons' categories in grid order ("protect" for the play-time icon).
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const engine::Ref<UIInGameBuffIcon>& icon : profile().Icons()) {
      // The block keeps all its icons and switches the unused ones off, so inactive ones are
      // skipped.
      if (!icon->gameObject().activeSelf()) continue;
      // The protection icon does not stand for a buff category, so it is asked about before the
      // category is read.
      shown.push_back(icon->UseAddictionProtect()
                          ? "protect"
                          : std::string(KVL::EnumText::ToString(icon->Category())));
    }
    return shown;
  }

  engine::testing::Harness h_;
  SocialScene s_{h_};
  engine::GameObject* root_ = nullptr;
};

TEST_F(HomeProfileTest, SixIconsShowFoldedAndTheRestUnfoldedTheProtectionIconTakingTheFirst) {
  Begin();
  // Seven buffs are one more than the folded grid shows, the smallest number that needs the fold
  // button.
  const std::vector<CS_GameBuffData> seven = {
      Buff(C::gamebuff_expup),     Buff(C::gamebuff_cardexpup), Buff(C::gamebuff_goldup),
      Buff(C::gamebuff_equipdrop), Buff(C::gamebuff_cpdrop),    Buff(C::gamebuff_event),
      Buff(C::gamebuff_gameitem)};
  Buffs(seven);
  const std::vector<std::string> six = {"gamebuff_expup",  "gamebuff_cardexpup",
                                        "gamebuff_goldup", "gamebuff_equipdrop",
                                        "gamebuff_cpdrop", "gamebuff_event"};
  EXPECT_EQ(Shown(), six);
  EXPECT_TRUE(profile().m_FoldButton->gameObject().activeSelf());
  EXPECT_EQ(profile().m_FoldArrowIcon->flip(), UIBasicSprite::Flip::Nothing);
  // The first layout places the icons at once; gliding starts with the first fold.
  EXPECT_FALSE(profile().m_GameBuffGrid->animateSmoothly);

  h_.Tap("**/PAGE_Main/UIProfile/Btn_Fold");
  h_.Frames(2);
  std::vector<std::string> all = six;
  all.push_back("gamebuff_gameitem");
  EXPECT_EQ(Shown(), all);
  EXPECT_EQ(profile().m_FoldArrowIcon->flip(), UIBasicSprite::Flip::Horizontally);
  EXPECT_TRUE(profile().m_GameBuffGrid->animateSmoothly)
      << "the grid glides from the first fold on";

  // Folds the grid again, so that the protection icon is tested against the limit of six.
  h_.Tap("**/PAGE_Main/UIProfile/Btn_Fold");
  h_.Frames(2);
  PlayerData::Instance().CheckUpdateDataFlag3 = eCheckUpdateDataFlag3::AddictionProtectEnabled;
  Buffs(seven);
  // The protection icon uses one of the six places, leaving five for buffs: the event icon, sixth
  // before, drops out.
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"protect", "gamebuff_expup", "gamebuff_cardexpup",
                                      "gamebuff_goldup", "gamebuff_equipdrop", "gamebuff_cpdrop"}));

  // Fewer than seven (the icons emptied first: an update only fills the ones it uses): no fold.
  PlayerData::Instance().CheckUpdateDataFlag3 = {};
  PlayerGameBuffData::Instance().ClearFromLogout();
  // The update leaves icons it does not use as they were, so without this the old ones would still
  // count as shown.
  for (const engine::Ref<UIInGameBuffIcon>& icon : profile().Icons()) icon->Empty();
  Buffs({Buff(C::gamebuff_goldup)});
  EXPECT_EQ(Shown(), (std::vector<std::string>{"gamebuff_goldup"}));
  EXPECT_FALSE(profile().m_FoldButton->gameObject().activeSelf());
}

TEST_F(HomeProfileTest, ACategoryWhoseLastTimedBuffEndsHidesWithinASecondClosingItsTooltip) {
  Begin();
  // One buff has no end and the other ends in 1.5 seconds, so only the second icon needs to watch
  // the time.
  Buffs({Buff(C::gamebuff_expup), Buff(C::gamebuff_goldup, TolvTime::REAL_TIME().AddSeconds(1.5))});
  ASSERT_EQ(Shown(), (std::vector<std::string>{"gamebuff_expup", "gamebuff_goldup"}));
  UIInGameBuffIcon& untimed = *profile().Icons()[0];
  UIInGameBuffIcon& timed = *profile().Icons()[1];
  EXPECT_FALSE(untimed.HasTimeUpdate());
  EXPECT_TRUE(timed.HasTimeUpdate());
  s_.TapObject(&timed.gameObject());
  h_.Frames(2);
  EXPECT_TRUE(timed.TooltipOpen());
  // The end comes after 1.5 seconds and may be noticed up to a second later, at 2.5, so 2.6
  // seconds is just enough.
  h_.Seconds(2.6f);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"gamebuff_expup"}));
  EXPECT_FALSE(timed.TooltipOpen());
  Tooltip* layer = TooltipManager::Instance()->FirstLayer();
  // Closed can mean that no tooltip layer was ever made or that the layer holds no record, and
  // both are accepted.
  EXPECT_TRUE(layer == nullptr || layer->CurrentProperty() == nullptr) << "the tooltip closed";
}

TEST_F(HomeProfileTest, TheGaugeAndItsTextFollowTheLevelAndTheMode) {
  struct Case {
    const char* name;
    int32_t level;
    int32_t cap;
    float fill;
    const char* percentText;  // null: the percent text of the progress
    const char* leftText;
  } cases[] = {
      {"a quarter through", 10, 50, 0.25f, nullptr, "need 150"},
      {"at the cap", 50, 50, 1.0f, "Main_MAXLevel", "need 0"},
  };
  social_testing::AddTexts({{"Main_LeftExp", "need {0}"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(c.level, 150, c.cap);
    UIProfile& block = profile();
    EXPECT_FLOAT_EQ(block.m_AccountExpGauge->fillAmount(), c.fill);
    // The shine stands at 0.25 * 180 = 45 in both cases, as it follows the progress and not the
    // fill.
    EXPECT_FLOAT_EQ(block.m_Shining->transform().localPosition().x, 0.25f * 180.0f);
    // The localised text and its label sit on the same object, so the label is fetched from there.
    auto* text = block.m_AccountExpText->gameObject().GetComponent<UILabel>();
    EXPECT_EQ(text->text(), c.percentText != nullptr ? std::string(c.percentText)
                                                     : WQX_Text::PercentDetailString(0.25f, 2));
    // A tap switches the text from percent to the experience still needed.
    h_.Tap("**/PAGE_Main/UIProfile/ExpGauge");
    h_.Frames(1);
    EXPECT_EQ(text->text(), c.leftText);
    // The mode lasts with the block: back to percent for the next case.
    h_.Tap("**/PAGE_Main/UIProfile/ExpGauge");
    h_.Frames(1);
    SocialHomeWidgets::ProfileUnInit(*root_);
  }
}

TEST_F(HomeProfileTest, NicknameAndProfileButtonsFollowTheirSettings) {
  struct Case {
    const char* name;
    eNicknameChangeFlag nickname;
    bool profiles;
    int width;
    float changeAlpha;
    float editAlpha;
    float popupAlpha;
  } cases[] = {
      {"changes on, profiles on", {}, true, 200, 1.0f, 0.0f, 1.0f},
      {"changes off", eNicknameChangeFlag::DisableChange, true, 260, 0.0f, 0.0f, 1.0f},
      {"profiles off", {}, false, 200, 1.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(10, 150, 50, c.nickname, c.profiles);
    UIProfile& block = profile();
    EXPECT_EQ(block.m_AccountNickname->width(), c.width);
    EXPECT_EQ(block.m_AccountNickname->text(), "Aster");
    // Hidden parts have alpha 0 and are not deactivated, so alpha is what the test reads.
    EXPECT_EQ(block.m_AccountNicknameChangeBtn->alpha(), c.changeAlpha);
    EXPECT_EQ(block.m_NicknameEditBtnWidget->alpha(), c.editAlpha);
    EXPECT_EQ(block.m_ProfilePopupBtnWidget->alpha(), c.popupAlpha);
    SocialHomeWidgets::ProfileUnInit(*root_);
  }
  // The profile button asks for the own profile.
  Begin();
  h_.Tap("**/PAGE_Main/UIProfile/ProfilePopup/Btn_Profile");
  h_.Frames(2);
  ASSERT_FALSE(s_.Sent("C2G_ProfileInfoGet").empty());
}

}  // namespace
