#include "ui/UIIcon.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/GlobalData.h"
#include "engine/testing/Harness.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/CS_RewardData.h"
#include "ui/UIIconText.h"
#include "ui/UISpriteAutoGlobalType.h"

namespace {

class IconTest : public ::testing::Test {
 protected:
  UIIcon& NewIcon(const char* name = "Icon") {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.AddComponent<UISprite>().set_atlas(&atlas_);
    return object.AddComponent<UIIcon>();
  }
  engine::testing::Harness h_;
  UIAtlas atlas_{"Icons"};
};

TEST_F(IconTest, EachSetupShowsTheSpriteItsPatternNames) {
  struct Case {
    std::function<void(UIIcon&)> setup;
    const char* sprite;
  };
  const Case cases[] = {
      {[](UIIcon& i) { i.SetupCardRaceIcon(eCARD_RACE_TYPE::Dragon, true); },
       "icon_racetype_Dragon_gray"},
      {[](UIIcon& i) { i.SetupMiddleRaceType(eCARD_RACE_TYPE::Angel); }, "frm_S_racetype_Angel"},
      {[](UIIcon& i) { i.SetupTooSmallRaceType(eCARD_RACE_TYPE::Human); },
       "icon_racetype_Human_ss"},
      {[](UIIcon& i) { i.SetupCardTypeIcon("Attacker", false); }, "icon_cardtype_Attacker"},
      {[](UIIcon& i) { i.SetupCardGradeIcon(0, true); }, "icon_cardgrade_all_gray"},
      {[](UIIcon& i) { i.SetupCardGradeIcon(5, false); }, "icon_cardgrade_5"},
      {[](UIIcon& i) { i.SetupFunctionType(eFUNCTION_TYPE::Attack); }, "icon_func_Attack"},
      {[](UIIcon& i) { i.SetupFunctionType(eFUNCTION_TYPE::ShieldAttackPower); },
       "icon_func_Shield"},  // shields share one
      {[](UIIcon& i) { i.SetupCommandIcon(eCOMMAND_TYPE::Defense); }, "icon_cmd_Defense"},
      {[](UIIcon& i) { i.SetupSkillIcon("Theme", "uiframe"); }, "icon_skill_uiframe"},
      {[](UIIcon& i) { i.SetupDungeonRuneIcon(7, 3, false); }, "icon_rune_3_disable"},
      {[](UIIcon& i) { i.SetupRewardIcon(eREWARD_TYPE::GuildPoint, 9); }, "icon_guild_GuildPoint"},
      {[](UIIcon& i) { i.SetupRewardIcon(eREWARD_TYPE::MileagePoint, 4); },
       "icon_rewardtype_MileagePoint_4"},
      {[](UIIcon& i) { i.SetupRewardIcon(eREWARD_TYPE::Gem, 4); }, "icon_rewardtype_Gem"},
      {[](UIIcon& i) {
         CS_RewardData reward = CS_RewardData::Make(eREWARD_TYPE::Gold, 0, 10);
         i.SetupRewardIcon(&reward);
       },
       "icon_rewardtype_Gold"},
      {[](UIIcon& i) { i.SetupPointIcon(ePOINT_TYPE::SweepTicket); },
       "icon_rewardtype_SweepTicket"},
      {[](UIIcon& i) { i.SetupPointIcon(ePOINT_TYPE::RP3); }, "icon_rewardtype_RP3"},
      {[](UIIcon& i) { i.SetupGameBuffIcon("gamebuff_membership", eMembershipType::Gold); },
       "icon_gamebuff_membershipGold"},
      {[](UIIcon& i) { i.SetupGameBuffIcon("gamebuff_expup", eMembershipType::Gold); },
       "icon_gamebuff_expup"},
      {[](UIIcon& i) { i.SetupWorldMapCloud(3, true); }, "cloud03s"},
      {[](UIIcon& i) { i.SetupGuildEmblem(7); }, "guild_emblem_07"},
      {[](UIIcon& i) { i.SetupGuildEmblemBackGround(12); }, "guild_sub_12"},
      {[](UIIcon& i) { i.SetupGuildSkill(eGuildSkillGroupType::CPRate, true); },
       "img_skill_cardPiece_S"},
      {[](UIIcon& i) { i.SetupGuildSkillLevel(4, false); }, "img_skill_lv04"},
      {[](UIIcon& i) { i.SetupGuildPoint(eGUILD_POINT_TYPE::GuildRaidRune); },
       "icon_guild_GuildRaidRune"},
      {[](UIIcon& i) { i.SetupArenaLeague(eARENA_LEAGUE_TYPE::Master); },
       "icon_arena_league_Master"},
      {[](UIIcon& i) { i.SetupMembership(3); }, "icon_membership_Gold"},
      {[](UIIcon& i) { i.SetupMembership(1); }, "icon_membership_Silver"},
      {[](UIIcon& i) { i.SetupItemShopGroupCustom("tab_card", false); }, "tab_card_off"},
      {[](UIIcon& i) { i.SetupSocketResourceIcon("Ruby"); }, "ico_Ruby"},
      {[](UIIcon& i) { i.SetupGachaIcon(101); }, "icon_gacha_premium"},
  };
  LoadStringTable({{"TBL_Gacha_IconID_101", "premium"}});  // the gacha's icon id
  UIIcon& icon = NewIcon();
  for (const Case& c : cases) {
    c.setup(icon);
    EXPECT_EQ(icon.IconName(), c.sprite);
  }
  KVL::ClientStringData::ClearInstance();
}

TEST_F(IconTest, ArenaTiersNameTheDivisionInTheIconOrOnTheirOwn) {
  UIIcon& tier = NewIcon("Tier");
  UIIcon& division = NewIcon("Division");
  tier.SetupArenaTierDivision(eARENA_LEAGUE_TIER::Platinum, 2, &division);
  EXPECT_EQ(tier.IconName(), "icon_arena_tier_Platinum_2");
  EXPECT_EQ(division.IconSprite()->alpha(), 0.0f);
  tier.SetupArenaTierDivision(eARENA_LEAGUE_TIER::Rookie, 3, &division);
  EXPECT_EQ(tier.IconName(), "icon_arena_tier_Rookie");
  EXPECT_EQ(division.IconName(), "icon_arena_div_3");
  EXPECT_EQ(division.IconSprite()->alpha(), 1.0f);
  tier.SetupArenaTierDivision(eARENA_LEAGUE_TIER::None, 1, &division);
  EXPECT_EQ(tier.IconName(), "icon_arena_tier_Rookie");
  EXPECT_EQ(division.IconName(), "icon_arena_div_3");
  tier.SetupMembership(0);  // neither flag: unchanged
  EXPECT_EQ(tier.IconName(), "icon_arena_tier_Rookie");
}

TEST_F(IconTest, TheChinaBuildShowsTheCNVariantWhereTheAtlasHasOne) {
  atlas_.AddSprite({.name = "title"});
  atlas_.AddSprite({.name = "title-CN"});
  atlas_.AddSprite({.name = "logo"});
  struct Case {
    eGlobalType region;
    const char* set;
    const char* shown;
  };
  const Case cases[] = {
      {eGlobalType::CN, "title", "title-CN"}, {eGlobalType::CN, "logo", "logo"},
      {eGlobalType::WL, "title-CN", "title"}, {eGlobalType::WL, "badge-CN", "badge-CN"},
      {eGlobalType::WL, "logo", "logo"},
  };
  for (const Case& c : cases) {
    GlobalData::set_g_GlobalType(c.region);
    engine::GameObject& object = engine::GameObject::Create("Sprite");
    UISprite& sprite = object.AddComponent<UISprite>();
    sprite.set_atlas(&atlas_);
    UISpriteAutoGlobalType& auto_ = object.AddComponent<UISpriteAutoGlobalType>();
    auto_.m_GlobalTypeDataList = {{eGlobalType::CN, 120, 0}};
    sprite.SetDimensions(50, 40);
    sprite.set_spriteName(c.set);
    EXPECT_EQ(sprite.spriteName(), c.shown) << c.set;
    EXPECT_EQ(sprite.width(), c.region == eGlobalType::CN ? 120 : 50) << c.set;
    EXPECT_EQ(sprite.height(), 40);
  }
  GlobalData::Reset();
}

TEST_F(IconTest, TheTextSitsOnItsSideOfTheIcon) {
  struct Case {
    UIIconText::eTextPosition position;
    engine::Vector2 text, icon;
  };
  // Icon 40 x 20, text 100 x 30, gap 2.
  const Case cases[] = {
      {UIIconText::eTextPosition::Top, {0, 12}, {0, -26}},
      {UIIconText::eTextPosition::Left, {-22, 0}, {71, 0}},
      {UIIconText::eTextPosition::Right, {22, 0}, {-51, 0}},
      {UIIconText::eTextPosition::Bottom, {0, -12}, {0, 26}},
  };
  engine::GameObject& object = engine::GameObject::Create("IconText");
  UIIconText& iconText = object.AddComponent<UIIconText>();
  iconText.m_Icon =
      &engine::GameObject::Create("Icon", &object.transform()).AddComponent<UISprite>();
  iconText.m_Text =
      &engine::GameObject::Create("Text", &object.transform()).AddComponent<UILabel>();
  iconText.m_Icon->SetDimensions(40, 20);
  iconText.m_Text->set_overflowMethod(UILabel::Overflow::ShrinkContent);
  iconText.m_Text->SetDimensions(100, 30);
  for (const Case& c : cases) {
    iconText.m_TextPosition = c.position;
    iconText.Setup("icon_gold", "COMMON_Gold");
    EXPECT_EQ(iconText.m_Text->transform().localPosition(), engine::Vector3(c.text.x, c.text.y, 0));
    EXPECT_EQ(iconText.m_Icon->transform().localPosition(), engine::Vector3(c.icon.x, c.icon.y, 0));
  }
  EXPECT_EQ(iconText.m_Icon->spriteName(), "icon_gold");
  EXPECT_EQ(iconText.m_Text->text(), "COMMON_Gold");  // a missing key shows itself
}

}  // namespace
