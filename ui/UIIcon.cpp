/*
 * Turns game values into sprite names and shows them on the one sprite of the object. Nearly every
 * method builds a name from a fixed pattern and ends in Setup, which sets it on the sprite that
 * IconSprite finds and keeps. Names found in several atlases go through SetupMultiple, which has
 * the skin manager choose the atlas before the name is set. The patterns must match the sprite
 * names in the atlases exactly, and nothing here checks that a name exists; ContainIcon is there
 * for callers who need to ask.
 */
#include "ui/UIIcon.h"

#include <vector>

#include "data/GameCalculator.h"
#include "data/GameItemInfo.h"
#include "data/InfoStatic.h"
#include "engine/assets/Resources.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_RewardData.h"
#include "ui/SkinManager.h"

namespace {

// The suffix goes after the whole name, so grade 3 in grey becomes "icon_cardgrade_3_gray".
std::string Gray(std::string name, bool gray) {
  return gray ? name + "_gray" : name;
}

// Pads with a zero, so 7 becomes "07", as the numbered guild sprites are named.
std::string TwoDigits(int value) {
  return KVL::FormatArg(value).ToString("00");
}

}  // namespace

void UIIcon::Awake() {
  // An atlas that is already set is kept; the common one only fills the gap. It is in place before
  // the default name is applied.
  UISprite* sprite = IconSprite();
  if (sprite != nullptr && sprite->atlas() == nullptr)
    sprite->set_atlas(engine::Resources::Load<UIAtlas>(kIconAtlasPath));
  // With an empty default the sprite keeps the name it already has.
  if (!m_DefaultIconName.empty()) Setup(m_DefaultIconName);
}

// Only a found sprite is remembered. While there is none, each call looks again and returns null,
// which is why the callers test the result.
UISprite* UIIcon::IconSprite() {
  if (!mIconSprite) mIconSprite = GetComponent<UISprite>();
  return mIconSprite.get();
}

std::string UIIcon::IconName() {
  UISprite* sprite = IconSprite();
  return sprite != nullptr ? sprite->spriteName() : std::string();
}

// The last step of the naming methods. On an object without a sprite it does nothing and reports
// nothing.
void UIIcon::Setup(std::string_view spriteName) {
  if (UISprite* sprite = IconSprite()) sprite->set_spriteName(spriteName);
}

void UIIcon::SetAlpha(float alpha) {
  if (UISprite* sprite = IconSprite()) sprite->set_alpha(alpha);
}

void UIIcon::SetDimensions(int width, int height) {
  if (UISprite* sprite = IconSprite()) sprite->SetDimensions(width, height);
}

void UIIcon::MakePixelPerfect() {
  if (UISprite* sprite = IconSprite()) sprite->MakePixelPerfect();
}

void UIIcon::SetDepth(int depth) {
  if (UISprite* sprite = IconSprite()) sprite->set_depth(depth);
}

bool UIIcon::ContainIcon(std::string_view spriteName) {
  UISprite* sprite = IconSprite();
  // False can mean either that the name is unknown or that there is no sprite.
  return sprite != nullptr && sprite->ContainSprite(spriteName);
}

void UIIcon::SetupMultiple(std::string_view group, std::string_view prefix,
                           std::string_view spriteName) {
  // The atlas must change before the name, since the name is looked up in the sprite's atlas.
  // Without a skin manager the name is still set, on whatever atlas the sprite has.
  if (SkinManager* skins = SkinManager::Instance())
    skins->SetupMultipleIconRef(group, IconSprite(), prefix, spriteName);
  Setup(spriteName);
}

// ---- cards ----

void UIIcon::SetupCardRaceIcon(eCARD_RACE_TYPE race, bool gray) {
  Setup(Gray(KVL::Format("icon_racetype_{0}", ToName(race)), gray));
}
void UIIcon::SetupMiddleRaceType(eCARD_RACE_TYPE race) {
  Setup(KVL::Format("frm_S_racetype_{0}", ToName(race)));
}
// The size is part of the name: "_ss" at the end marks the smallest form, while the middle form
// uses the "frm_S_" prefix. Neither has a grey variant here.
void UIIcon::SetupTooSmallRaceType(eCARD_RACE_TYPE race) {
  Setup(KVL::Format("icon_racetype_{0}_ss", ToName(race)));
}
void UIIcon::SetupCardTypeIcon(std::string_view cardType, bool gray) {
  Setup(Gray(KVL::Format("icon_cardtype_{0}", cardType), gray));
}
void UIIcon::SetupMiddleCardType(std::string_view cardType) {
  Setup(KVL::Format("frm_S_cardtype_{0}", cardType));
}
void UIIcon::SetupTooSmallCardType(std::string_view cardType) {
  Setup(KVL::Format("icon_cardtype_{0}_ss", cardType));
}
void UIIcon::SetupCardGradeIcon(int grade, bool gray) {
  Setup(Gray(
      grade == 0 ? std::string("icon_cardgrade_all") : KVL::Format("icon_cardgrade_{0}", grade),
      gray));
}

std::string UIIcon::SetupFunctionType(eFUNCTION_TYPE function) {
  const int32_t value = static_cast<int32_t>(function);
  constexpr int32_t kShield = 56, kShieldMaxHP = 58, kShieldAttackPower = 59;
  // Values 58 and 59 are replaced by 56 before the name is formed, so the returned name is the one
  // really shown and not that of the value passed in.
  if (value == kShieldMaxHP || value == kShieldAttackPower)
    function = static_cast<eFUNCTION_TYPE>(kShield);
  std::string name = KVL::Format("icon_func_{0}", ToName(function));
  Setup(name);
  return name;
}

void UIIcon::SetupSkillIcon(std::string_view skillType, std::string_view iconId) {
  // Theme skills share the passive skills' atlases.
  std::string_view atlasType = skillType == "Theme" ? std::string_view("Passive") : skillType;
  // The skill type only picks the atlas; the sprite name depends on the icon id alone. "Theme"
  // with id "12" looks in "Icon_Skill_Passive" for "icon_skill_12".
  SetupMultiple(SkinManager::ICON_SKILL_MULTI, KVL::Format("Icon_Skill_{0}", atlasType),
                KVL::Format("icon_skill_{0}", iconId));
}

void UIIcon::SetupCommandIcon(eCOMMAND_TYPE command) {
  // Command icons are looked up under the active skills' atlas prefix, whatever the command.
  SetupMultiple(SkinManager::ICON_SKILL_MULTI, "Icon_Skill_Active",
                KVL::Format("icon_cmd_{0}", ToName(command)));
}

// ---- dungeons, equipment, items, rewards ----

void UIIcon::SetupDungeonRuneIcon(int /*dungeonIdn*/, uint8_t stageIndex, bool enabled) {
  // The cast matters because uint8_t is normally a character type, and the name needs the stage as
  // a number. The dungeon has no influence on the icon.
  Setup(KVL::Format(enabled ? "icon_rune_{0}" : "icon_rune_{0}_disable",
                    static_cast<int>(stageIndex)));
}
void UIIcon::SetupRuneLockIcon() {
  Setup("icon_rune_lock");
}
void UIIcon::SetupEquipmentIcon(std::string_view iconId) {
  SetupMultiple(SkinManager::ICON_EQUIP_MULTI, "Icon_Equip", KVL::Format("icon_equip_{0}", iconId));
}
void UIIcon::SetupEquipmentSetIcon(std::string_view iconId) {
  Setup(KVL::Format("icon_equipset_{0}", iconId));
}
void UIIcon::SetupLanguageIcon(std::string_view language) {
  Setup(KVL::Format("icon_language_{0}", language));
}

void UIIcon::SetupRewardIcon(eREWARD_TYPE type, int value) {
  // Guild points take their icon from the guild names, not from the "icon_rewardtype_" family.
  if (type == eREWARD_TYPE::GuildPoint) {
    Setup("icon_guild_GuildPoint");
  } else if (type == eREWARD_TYPE::MileagePoint) {
    // The one reward type whose value shows in the name: a value of 2 ends it in "_2". For the
    // other types the value is ignored.
    Setup(KVL::Format("icon_rewardtype_{0}_{1}", ToName(type), value));
  } else {
    Setup(KVL::Format("icon_rewardtype_{0}", ToName(type)));
  }
}
void UIIcon::SetupRewardIcon(const CS_RewardData* reward) {
  // A null reward leaves the icon that was shown before.
  if (reward != nullptr) SetupRewardIcon(reward->reward_type, reward->reward_value);
}
void UIIcon::SetupPointIcon(ePOINT_TYPE point) {
  // A point carries no value of its own, so 0 is passed on; it would only show if the point maps
  // to mileage.
  SetupRewardIcon(GameCalculator::Point2Reward(point), 0);
}
void UIIcon::SetupExpIcon() {
  Setup("icon_rewardtype_Exp");
}
void UIIcon::SetupMileagePoint(int mileageIdn) {
  Setup(KVL::Format("icon_rewardtype_MileagePoint_{0}", mileageIdn));
}
// The idn is not part of the name. The static data translates it to an icon id first, as it does
// for gift boxes and game items below.
void UIIcon::SetupGachaIcon(int gachaIdn) {
  Setup(KVL::Format(
      "icon_gacha_{0}",
      InfoStatic::GetGachaInfo(gachaIdn, InfoStatic::eGachaInfoCategory::IconID, false)));
}
void UIIcon::SetupGiftBoxIcon(int giftBoxIdn) {
  Setup(KVL::Format(
      "icon_giftbox_{0}",
      InfoStatic::GetGiftBoxInfo(giftBoxIdn, InfoStatic::eGiftBoxCategory::IconID, false)));
}
void UIIcon::SetupGameItemIcon(int gameItemIdn) {
  Setup(KVL::Format(
      "icon_gameitem_{0}",
      GameItemInfo::GetGameItemInfo(gameItemIdn, GameItemInfo::eGameItemInfoCategory::IconID)));
}
void UIIcon::SetupGameItemFunction(std::string_view function) {
  Setup(KVL::Format("icon_gifunc_{0}", function));
}
void UIIcon::SetupGameBuffIcon(std::string_view category, eMembershipType membership) {
  if (category == "gamebuff_membership") {
    // The membership name follows the category without an underscore, as in
    // "icon_gamebuff_membershipGold". The argument is ignored for other categories.
    Setup(KVL::Format("icon_{0}{1}", category, ToName(membership)));
  } else {
    Setup(KVL::Format("icon_{0}", category));
  }
}
void UIIcon::SetupMissionIcon(std::string_view id) {
  Setup(KVL::Format("icon_mission_{0}", id));
}
void UIIcon::SetupAchievementIcon(std::string_view id) {
  Setup(KVL::Format("icon_achievement_{0}", id));
}
void UIIcon::SetupGemStoreGoldIcon(std::string_view id) {
  Setup(KVL::Format("icon_gold_{0}", id));
}
void UIIcon::SetupGemStoreIcon(std::string_view id) {
  Setup(KVL::Format("icon_gem_{0}", id));
}
void UIIcon::SetupGemStoreBlueGemIcon(std::string_view id) {
  Setup(KVL::Format("icon_bluegem_{0}", id));
}
void UIIcon::SetupGemStoreCurrencyIcon(std::string_view id) {
  Setup(KVL::Format("icon_gem_{0}", id));
}
void UIIcon::SetupWorldMapIcon(std::string_view dungeonId) {
  Setup(KVL::Format("icon_map_{0}", dungeonId));
}
void UIIcon::SetupWorldMapCloud(int cloudIdn, bool shadow) {
  // The number has at least two digits and the shadow adds an "s": cloud 3 is "cloud03", its
  // shadow "cloud03s".
  Setup(KVL::Format(shadow ? "cloud{0:00}s" : "cloud{0:00}", cloudIdn));
}
void UIIcon::SetupRaidMapIcon(std::string_view id) {
  Setup(KVL::Format("icon_raid_{0}", id));
}
void UIIcon::SetupRaidIcon(std::string_view id) {
  Setup(KVL::Format("icon_raid_{0}", id));
}
void UIIcon::SetupUseItemIcon(std::string_view iconId) {
  Setup(KVL::Format("icon_use_{0}", iconId));
}
void UIIcon::SetupSocketResourceIcon(std::string_view iconId) {
  // Socket resources share the equipment group and prefix but start with "ico_", not "icon_".
  SetupMultiple(SkinManager::ICON_EQUIP_MULTI, "Icon_Equip", KVL::Format("ico_{0}", iconId));
}
void UIIcon::SetupSocketResourceAddIcon() {
  Setup("ico_JewelAdd");
}
void UIIcon::SetupSocketResourceLockIcon() {
  Setup("ico_Lock");
}
void UIIcon::SetupUnlockIcon(std::string_view id) {
  Setup(KVL::Format("icon_unlock_{0}", id));
}

// ---- guilds ----

std::string UIIcon::GetGuildEmblemSpirteName() {
  return "guild_emblem";
}
std::string UIIcon::GetGuildEmblemSpirteName(int index) {
  // Index 7 gives "guild_emblem_07". The cached names below are formed by this same method, so a
  // change here reaches both paths.
  return KVL::Format("{0}_{1}", GetGuildEmblemSpirteName(), TwoDigits(index));
}
std::string UIIcon::GetGuildEmblemPatternSpirteName() {
  return "guild_sub";
}
std::string UIIcon::GetGuildEmblemPatternSpirteName(int index) {
  return KVL::Format("{0}_{1}", GetGuildEmblemPatternSpirteName(), TwoDigits(index));
}
namespace {
// Emblem rows are refilled as lists scroll: the names of the usual numbers are formed once.
constexpr int kCachedEmblemNames = 100;
// The static table belongs to one instantiation, so it depends on the type of the name argument.
// Each lambda has its own type, which keeps emblem and background names apart; two function
// pointers of the same type would share the table filled by the first caller. The name must depend
// on the index alone, because the table is built once and never refreshed.
template <class Name>
void SetupNumbered(UIIcon& icon, int index, Name name) {
  static const std::vector<std::string> names = [&] {
    std::vector<std::string> all;
    for (int i = 0; i < kCachedEmblemNames; ++i) all.push_back(name(i));
    return all;
  }();
  // The range is tested before the cast, since a negative index would turn into a huge size_t.
  // Indexes such as -1 or 100 miss the table and have their name formed on every call.
  if (index >= 0 && index < kCachedEmblemNames) {
    icon.Setup(names[static_cast<size_t>(index)]);
  } else {
    icon.Setup(name(index));
  }
}
}  // namespace

void UIIcon::SetupGuildEmblem(int index) {
  SetupNumbered(*this, index, [](int i) { return GetGuildEmblemSpirteName(i); });
}
void UIIcon::SetupGuildEmblemBackGround(int index) {
  SetupNumbered(*this, index, [](int i) { return GetGuildEmblemPatternSpirteName(i); });
}

void UIIcon::SetupGuildSkill(eGuildSkillGroupType type, bool small) {
  std::string name;
  switch (type) {
    case eGuildSkillGroupType::GetExp:
      name = "img_skill_exp";
      break;
    case eGuildSkillGroupType::GetGold:
      name = "img_skill_gold";
      break;
    case eGuildSkillGroupType::EquipRate:
      name = "img_skill_equip";
      break;
    case eGuildSkillGroupType::CPRate:
      name = "img_skill_cardPiece";
      break;
    default:
      break;
  }
  // The small form only adds "_S", so experience becomes "img_skill_exp_S".
  Setup(small ? name + "_S" : name);
}
void UIIcon::SetupGuildSkillLevel(int level, bool small) {
  // The level is padded first and then put into the pattern: level 3 in the small form is
  // "img_skill_lv03_S".
  Setup(KVL::Format(small ? "img_skill_lv{0}_S" : "img_skill_lv{0}", TwoDigits(level)));
}
void UIIcon::SetupGuildPoint(eGUILD_POINT_TYPE point) {
  Setup(KVL::Format("icon_guild_{0}", ToName(point)));
}

// ---- events, shops, arena, membership ----

void UIIcon::SetupEventIcon(std::string_view id) {
  Setup(KVL::Format("icon_event_{0}", id));
}
void UIIcon::SetupEventTypeIcon(std::string_view id) {
  Setup(KVL::Format("icon_eventType_{0}", id));
}
void UIIcon::SetupPackageBtnIcon(std::string_view id) {
  Setup(KVL::Format("icon_package_{0}", id));
}
void UIIcon::SetupAddictionProtectIcon(int step) {
  Setup(KVL::Format("icon_addiction_{0}", step));
}
void UIIcon::SetupItemMixCategoryIcon(std::string_view id) {
  Setup(KVL::Format("icon_itemmix_{0}", id));
}
void UIIcon::SetupGachaShopCardIcon(int frame) {
  Setup(KVL::Format("icon_gachashop_card_{0}", frame));
}
void UIIcon::SetupGachaShopItemIcon(int frame) {
  Setup(KVL::Format("icon_gachashop_item_{0}", frame));
}

void UIIcon::SetupArenaTierDivision(eARENA_LEAGUE_TIER tier, uint8_t division,
                                    UIIcon* divisionIcon) {
  const int value = static_cast<int>(tier);
  // Compares numbers, so the ranked tiers must stay in one unbroken run from Bronze to Diamond in
  // the enumeration. A tier outside the run that is not Rookie leaves both icons as they were.
  if (value >= static_cast<int>(eARENA_LEAGUE_TIER::Bronze) &&
      value <= static_cast<int>(eARENA_LEAGUE_TIER::Diamond)) {
    Setup(KVL::Format("icon_arena_tier_{0}_{1}", ToName(tier), static_cast<int>(division)));
    // The division is already in the tier's name, so the separate icon is made transparent; its
    // object stays active.
    if (divisionIcon != nullptr) divisionIcon->SetAlpha(0.0f);
  } else if (tier == eARENA_LEAGUE_TIER::Rookie) {
    Setup(KVL::Format("icon_arena_tier_{0}", ToName(tier)));
    if (divisionIcon != nullptr) {
      // The alpha must be restored, because an earlier call with a ranked tier may have hidden
      // this same icon. Division 3 then shows "icon_arena_div_3".
      divisionIcon->SetAlpha(1.0f);
      divisionIcon->Setup(KVL::Format("icon_arena_div_{0}", static_cast<int>(division)));
    }
  }
}
void UIIcon::SetupArenaLeague(eARENA_LEAGUE_TYPE league) {
  Setup(KVL::Format("icon_arena_league_{0}", ToName(league)));
}

void UIIcon::SetupMembership(int membershipFlags) {
  // The flags are bits and can be set together: 3 has both and shows gold. With 0 the previous
  // icon stays.
  if ((membershipFlags & 2) != 0) {
    Setup(KVL::Format("icon_membership_{0}", ToName(eMembershipType::Gold)));
  } else if ((membershipFlags & 1) != 0) {
    Setup(KVL::Format("icon_membership_{0}", ToName(eMembershipType::Silver)));
  }
}
void UIIcon::SetupItemShopGroupCustom(std::string_view name, bool on) {
  // The caller's name is the whole stem, with no "icon_" prefix added: "abc" gives "abc_on" or
  // "abc_off".
  Setup(KVL::Format(on ? "{0}_on" : "{0}_off", name));
}
void UIIcon::SetupBadgeIcon(std::string_view id) {
  Setup(KVL::Format("icon_badge_{0}", id));
}
void UIIcon::SetupBadgeNickname(std::string_view id) {
  Setup(KVL::Format("icon_nickname_{0}", id));
}
