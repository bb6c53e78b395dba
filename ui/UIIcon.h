#pragma once
// UIIcon: the sprite of an icon, named from a fixed pattern and a value: "icon_rewardtype_{0}",
// "icon_cardgrade_{0}", ... with an enumerator's name or a decimal number in "{0}" (grey variants
// add "_gray"). Skill, command, equipment and socket icons live in several atlases: the skin
// manager first moves the sprite to the atlas of their group that holds the name.
//
// Enumerations that the protocol catalogue does not carry (card types, skill types, game-item
// functions, buff categories) are passed by their enumerator names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "net/messages/Enums.h"

struct CS_RewardData;

class UIIcon : public engine::Behaviour {
  ENGINE_COMPONENT(UIIcon, engine::Behaviour)

 public:
  // The atlas (a resource path) that an icon's sprite without an atlas of its own draws from: the
  // placeholder of the one-atlas icons, which the skin manager points at the downloaded skin.
  static constexpr std::string_view kIconAtlasPath = "Atlas/Icon_Common";

  std::vector<engine::Ref<UIAtlas>> m_CustomAtlases;  // not read
  std::string m_DefaultIconName;

  ENGINE_OPTIONAL_REFS(m_CustomAtlases, mIconSprite)

  // The sprite on the same object (looked up once).
  UISprite* IconSprite();
  std::string IconName();

  void Setup(std::string_view spriteName);
  void SetAlpha(float alpha);
  void SetDimensions(int width, int height);
  void MakePixelPerfect();
  void SetDepth(int depth);
  bool ContainIcon(std::string_view spriteName);

  // ---- cards ----
  void SetupCardRaceIcon(eCARD_RACE_TYPE race, bool gray);
  void SetupMiddleRaceType(eCARD_RACE_TYPE race);
  void SetupTooSmallRaceType(eCARD_RACE_TYPE race);
  void SetupCardTypeIcon(std::string_view cardType, bool gray);
  void SetupMiddleCardType(std::string_view cardType);
  void SetupTooSmallCardType(std::string_view cardType);
  void SetupCardGradeIcon(int grade, bool gray);
  // Returns the sprite name; both shield functions show the shield icon.
  std::string SetupFunctionType(eFUNCTION_TYPE function);
  void SetupSkillIcon(std::string_view skillType, std::string_view iconId);
  void SetupCommandIcon(eCOMMAND_TYPE command);

  // ---- dungeons, equipment, items, rewards ----
  void SetupDungeonRuneIcon(int dungeonIdn, uint8_t stageIndex, bool enabled);
  void SetupRuneLockIcon();
  void SetupEquipmentIcon(std::string_view iconId);
  void SetupEquipmentSetIcon(std::string_view iconId);
  void SetupLanguageIcon(std::string_view language);
  void SetupRewardIcon(eREWARD_TYPE type, int value);
  void SetupRewardIcon(const CS_RewardData* reward);
  void SetupPointIcon(ePOINT_TYPE point);
  void SetupExpIcon();
  void SetupMileagePoint(int mileageIdn);
  void SetupGachaIcon(int gachaIdn);
  void SetupGiftBoxIcon(int giftBoxIdn);
  void SetupGameItemIcon(int gameItemIdn);
  void SetupGameItemFunction(std::string_view function);
  void SetupGameBuffIcon(std::string_view category, eMembershipType membership);
  void SetupMissionIcon(std::string_view id);
  void SetupAchievementIcon(std::string_view id);
  void SetupGemStoreGoldIcon(std::string_view id);
  void SetupGemStoreIcon(std::string_view id);
  void SetupGemStoreBlueGemIcon(std::string_view id);
  void SetupGemStoreCurrencyIcon(std::string_view id);
  void SetupWorldMapIcon(std::string_view dungeonId);
  void SetupWorldMapCloud(int cloudIdn, bool shadow);
  void SetupRaidMapIcon(std::string_view id);
  void SetupRaidIcon(std::string_view id);
  void SetupUseItemIcon(std::string_view iconId);
  void SetupSocketResourceIcon(std::string_view iconId);
  void SetupSocketResourceAddIcon();
  void SetupSocketResourceLockIcon();
  void SetupUnlockIcon(std::string_view id);

  // ---- guilds ----
  void SetupGuildEmblem(int index);
  void SetupGuildEmblemBackGround(int index);
  static std::string GetGuildEmblemSpirteName();
  static std::string GetGuildEmblemSpirteName(int index);
  static std::string GetGuildEmblemPatternSpirteName();
  static std::string GetGuildEmblemPatternSpirteName(int index);
  void SetupGuildSkill(eGuildSkillGroupType type, bool small);
  void SetupGuildSkillLevel(int level, bool small);
  void SetupGuildPoint(eGUILD_POINT_TYPE point);

  // ---- events, shops, arena, membership ----
  void SetupEventIcon(std::string_view id);
  void SetupEventTypeIcon(std::string_view id);
  void SetupPackageBtnIcon(std::string_view id);
  void SetupAddictionProtectIcon(int step);
  void SetupItemMixCategoryIcon(std::string_view id);
  void SetupGachaShopCardIcon(int frame);
  void SetupGachaShopItemIcon(int frame);
  // Ranked tiers show their division in the name; rookies show it on a separate icon.
  void SetupArenaTierDivision(eARENA_LEAGUE_TIER tier, uint8_t division,
                              UIIcon* divisionIcon = nullptr);
  void SetupArenaLeague(eARENA_LEAGUE_TYPE league);
  // Gold (2) before silver (1); nothing without either.
  void SetupMembership(int membershipFlags);
  void SetupItemShopGroupCustom(std::string_view name, bool on);
  void SetupBadgeIcon(std::string_view id);
  void SetupBadgeNickname(std::string_view id);

 protected:
  void Awake() override;

 private:
  // Moves the sprite to the group atlas holding the name, then shows it.
  void SetupMultiple(std::string_view group, std::string_view prefix, std::string_view spriteName);

  engine::Ref<UISprite> mIconSprite;
};
