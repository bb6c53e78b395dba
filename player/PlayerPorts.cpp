/*
 * Answers the questions that lower folders put through their ports by forwarding them to the
 * player models and the design tables. The adapter classes hold no data of their own: a call looks
 * up its model's singleton or a static function at that moment, so the answers follow the current
 * login without a reinstall. Install hands the adapters to their ports, InitModels starts the
 * models they read, and Reset takes the adapters away again while the models keep their data.
 * Lookups that find nothing come back as null, an empty optional or an empty text, depending on
 * the port's signature.
 */
#include "player/PlayerPorts.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/GlobalData.h"
#include "base/GlobalDataSource.h"
#include "battle/engine/BattleData.h"
#include "data/CardInfoManager.h"
#include "data/DungeonInfo.h"
#include "data/EquipmentInfoManager.h"
#include "data/GameItemInfo.h"
#include "data/InfoStatic.h"
#include "data/ItemMixInfo.h"
#include "data/PlayerLocalizePort.h"
#include "data/PlayerTablePort.h"
#include "kvl/data/EnumNames.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerCardData.h"
#include "player/PlayerCardDiscussion.h"
#include "player/PlayerCollectionData.h"
#include "player/PlayerContentPorts.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEquipData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGachaShopData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerGameItemData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerItemMixData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerMileageData.h"
#include "player/PlayerMissionData.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerPostData.h"
#include "player/PlayerProfileData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerShopData.h"
#include "player/PlayerUseItemData.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"
#include "ui/PlayerPort.h"

namespace {

// The saved languages and fonts are the account's and the device's saves.
class SavedLocalize : public PlayerLocalizePort {
 public:
  std::string AccountLocalize() const override { return SaveData::Instance().Localize(); }
  void SetAccountLocalize(const std::string& localize) override {
    SaveData::Instance().set_Localize(localize);
  }
  std::string AccountFontName() const override { return SaveData::Instance().FontName(); }
  void SetAccountFontName(const std::string& font_name) override {
    SaveData::Instance().set_FontName(font_name);
  }
  std::string LastLoadedLocalize() const override {
    return SaveMainData::Instance().mLastLoadedLocalize();
  }
  std::string LastLoadedFontName() const override {
    return SaveMainData::Instance().mLastLoadedFontName();
  }
  void ClearLastLoadedFontName() override { SaveMainData::Instance().set_mLastLoadedFontName(""); }
  void SetLastLoadedLocalizeIsFirstCheck(const std::string& localize) override {
    SaveMainData::Instance().set_mLastLoadedLocalizeIsFirstCheck(localize);
  }
  // Unlike the answers above, this one is not a save: it belongs to the application configuration
  // in PlayerData.
  std::string LocalizeWebUrl() const override {
    return PlayerData::Instance().mAppConfig().localize_web_url;
  }
};

// The design tables' questions about the account: the achievement data version of the game
// configuration, a stage's cost and a dungeon's opening, the game buffs and the card names.
class PlayerTables : public PlayerTablePort {
 public:
  // Asked anew at each call, so a table's steps are gated by the version of the account now logged
  // in: with version 3 a step marked Version 3 counts towards the achievement's maximum.
  int AchievementDataVersion() const override {
    return PlayerData::Instance().mGameConfig().achievement_version;
  }
  // The cost depends on the account's dungeon configuration as well as the stage. With its total
  // flag set, a stage whose steps cost 4, 7 and 9 costs 4 + 7 = 11 on Hard.
  int DungeonStageUseSP(const DungeonStageInfo& stage,
                        eDUNGEON_DIFFICULTY difficulty) const override {
    return PlayerDungeonData::Instance().GetUseSP(stage, difficulty);
  }
  // Openness follows the account's progress: with world dungeon 1 as the last one completed,
  // dungeon 2 is open on Normal and dungeon 3 is not.
  bool IsEnableDungeonOnDifficulty(int dungeon_idn, eDUNGEON_DIFFICULTY difficulty) const override {
    return PlayerDungeonData::Instance().IsEnableDungoneOnDifficulty(dungeon_idn, difficulty);
  }
  // Returns the value with the account's running buffs of that type applied, not the buff's share
  // alone: a buff value of 50 on DungeonGoldUp turns 100 into 150.
  int CalcBuffValue(eGameBuffType buff_type, int value) const override {
    return PlayerGameBuffData::Instance().CalcBuffValue(buff_type, value);
  }
  std::string GetRaceName(eCARD_RACE_TYPE race) const override {
    return PlayerCardData::GetRaceName(race);
  }
  std::string GetCardTypeName(eCARD_TYPE card_type) const override {
    return PlayerCardData::GetCardTypeName(card_type);
  }
};

// The widgets' questions, each answered by the model that holds it.
class PopupPlayer : public PlayerPort {
 public:
  bool HasGameConfigFlag(eGameConfigFlag flags) override {
    return PlayerData::Instance().mGameConfig().HasFlag(flags);
  }
  void CheckPackagePopupShowCondition(eIAPPackagePopupCondition condition,
                                      std::string_view name) override {
    // A widget knows only the condition and a name, so the model's three numeric arguments go in
    // as 0.
    PlayerPackageData::Instance().CheckPackagePopupShowCondition(condition, 0, 0, 0, name);
  }
  // The reward's type and value choose what is counted; the answer is the amount held, not the
  // amount the reward names. A GameItem reward of one piece of item 10 gives 6 when six are held.
  int GetHaveItemCount(const CS_RewardData& reward) override {
    return PlayerData::Instance().GetHaveItemCount(reward);
  }
  // Entries are tried in list order and one whose play limit is passed is skipped. With item 10
  // limited to one play and item 11 with limit 0, meaning unlimited, play 1 costs item 10 and play
  // 2 costs item 11. No fitting entry gives an empty optional.
  std::optional<CS_RewardData> FindRequireItem(
      const std::vector<CS_PriorityRequireItemData>& requirements, int playCount) override {
    return PlayerData::Instance().FindRequireItem(requirements, playCount);
  }

  const CS_CardData* GetCard(int cardIdn) override {
    // The pointer is to the model's own record, or null for a card the account does not hold.
    // std::as_const makes the call resolve on the const model, so a widget's read uses read-only
    // access.
    return std::as_const(PlayerCardData::Instance()).GetCard(cardIdn);
  }
  const CS_CardPieceData* GetCardPiece(int cardIdn) override {
    return PlayerCardData::Instance().GetCardPiece(cardIdn);
  }
  bool IsMakedRecordCard(int cardIdn) override {
    return PlayerCardData::Instance().IsMakedRecordCard(cardIdn);
  }
  int CardMaxEnchant() override { return PlayerCardData::Instance().CardMaxEnchant(); }

  const CS_EquipmentExpandData* FindExpandEquipData(int expandIdn) override {
    return std::as_const(PlayerEquipData::Instance()).FindExpandEquipData(expandIdn);
  }
  int GetPossessionCount(int equipmentIdn) override {
    return PlayerEquipData::Instance().GetPossessionCount(equipmentIdn);
  }
  std::string GetGradeDesc(int grade) override { return PlayerEquipData::GetGradeDesc(grade); }
  std::string GetAbilityDesc(int equipmentIdn, int upgrade, bool withLinks) override {
    // An id the table lacks has no row, and the pointer is passed on as it is, so the null case
    // belongs to PlayerEquipData.
    const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(equipmentIdn);
    return PlayerEquipData::GetAbilityDesc(row, upgrade, withLinks);
  }
  std::string GetEquipmentType(int equipmentIdn) override {
    return PlayerEquipData::GetEquipmentType(
        EquipmentInfoManager::Instance().GetInfoByIntKey(equipmentIdn));
  }

  int GameItemCount(int gameItemIdn) override {
    return PlayerGameItemData::Instance().GetItemCount(gameItemIdn);
  }
  int UseItemCount(int useItemIdn) override {
    return PlayerUseItemData::Instance().GetUseItemCount(useItemIdn);
  }

  std::vector<CS_GameBuffData> GetBuff(eGameBuffType type) override {
    return PlayerGameBuffData::Instance().GetBuff(type);
  }
  std::string GameBuffTooltip(std::string_view category, const std::vector<CS_GameBuffData>& buffs,
                              std::string& subText) override {
    // Cleared before the category is parsed, so that an unknown category cannot leave the caller's
    // earlier text beside an empty tooltip.
    subText.clear();
    // The widget names the category by text; a name such as "gamebuff_goldup" parses to its enum
    // value, and one that matches none ends in an empty tooltip.
    const std::optional<eGameBuffIconCategory> parsed =
        KVL::EnumText::Parse<eGameBuffIconCategory>(category, false);
    if (!parsed) return {};
    return PlayerGameBuffData::GameBuffTooltip(*parsed, buffs, subText);
  }

  bool ProfileAvailable() override { return PlayerProfileData::Instance().ProfileAvailable(); }
  void OpenPopupProfile(std::string_view nickname) override {
    PlayerProfileData::Instance().OpenPopupProfile(std::string(nickname));
  }
  std::string BadgeIconID(int badgeIdn) override {
    const BadgeInfo* badge = PlayerProfileData::GetBadgeInfo(badgeIdn);
    return badge != nullptr ? badge->IconID : std::string();
  }
  // Three answers: true or false for a friend on the in-game list, and an empty optional for a
  // nickname that is not on it. Callers must test the optional before its value, or a stranger
  // looks like an offline friend.
  std::optional<bool> FriendOnline(std::string_view nickname) override {
    for (const CS_Friend& entry : PlayerFriendData::Instance().InGameList()) {
      if (entry.nickname == nickname) return entry.is_online;
    }
    return std::nullopt;
  }
  eFriendFlag FriendConfigFlags() override {
    return PlayerFriendData::Instance().FriendConfig().flags;
  }
  // An empty optional means the nickname is not in the member list, which differs from a member
  // whose flags happen to be clear.
  std::optional<eGuildUserFlag> GuildMemberFlags(std::string_view nickname) override {
    for (const CS_Guild_User& member : PlayerGuildData::Instance().GuildMemberList()) {
      if (member.nickname == nickname) return member.guild_user_flag;
    }
    return std::nullopt;
  }
  int GuildPoint() override {
    return PlayerGuildData::Instance().GetPoint(eGUILD_POINT_TYPE::GuildPoint);
  }
  // The port carries the type as a plain int and the cast checks no range, so the caller must pass
  // the number of an eGuildBattleType value; 2 stores GuildCrackBossRaid.
  void SetLastSelectedGuildBattleType(int type) override {
    PlayerGuildData::Instance().LAST_SELECTED_GUILD_BATTLE_TYPE =
        static_cast<eGuildBattleType>(type);
  }

  // This comes from the battle data, not from a player model: the login writes its battle
  // configuration there.
  float UseItemGlobalCoolTime() override {
    return BattleData::Instance().mBattleConfig.battle_useitem_global_cooltime;
  }
};

// GlobalData's reward texts and inline tags name things through the player models and the tables;
// its version checks and point tooltips read the account's configurations.
class PlayerGlobalDataSource : public GlobalDataSource {
 public:
  std::string CardName(int idn) const override { return PlayerCardData::GetName(idn); }
  std::string EquipmentName(int idn) const override {
    return PlayerEquipData::GetName(EquipmentInfoManager::Instance().GetInfoByIntKey(idn));
  }
  std::string GachaName(int idn) const override {
    return InfoStatic::GetGachaInfo(idn, InfoStatic::eGachaInfoCategory::Name, false);
  }
  std::string GiftBoxName(int idn) const override {
    return InfoStatic::GetGiftBoxInfo(idn, InfoStatic::eGiftBoxCategory::Name, false);
  }
  std::string GameItemName(int idn) const override {
    return GameItemInfo::GetGameItemInfo(idn, GameItemInfo::eGameItemInfoCategory::Name);
  }
  std::string UseItemName(int idn) const override { return PlayerUseItemData::GetName(idn); }
  std::string DungeonName(int idn) const override {
    return DungeonInfo::GetDungeonInfo(idn, DungeonInfo::eDungeonInfoCategory::Name);
  }
  std::string RaidBossName(int idn) const override { return PlayerRaidData::GetBossName(idn); }
  std::string ItemMixName(int idn) const override {
    return ItemMixInfo::GetItemMixInfo(idn, ItemMixInfo::eItemMixItemInfoCategory::Name);
  }
  std::string ProfileTitle(int badge_idn) const override {
    return PlayerProfileData::GetTitle(badge_idn);
  }
  std::string ArenaLeagueName(eARENA_LEAGUE_TYPE league) const override {
    return PlayerArenaData::GetArenaLeagueName(league);
  }
  // Divisions count from 1. Division 2 is named together with its tier, while 0 or less means no
  // division and picks the overload that names the tier alone. The cast keeps values only up to
  // 255.
  std::string ArenaTierName(eARENA_LEAGUE_TIER tier, int division) const override {
    return division >= 1 ? PlayerArenaData::GetArenaTierName(tier, static_cast<uint8_t>(division))
                         : PlayerArenaData::GetArenaTierName(tier);
  }

  // An unknown id gives an empty optional rather than 0, so a caller can tell a missing row from a
  // real grade.
  std::optional<int> CardGrade(int idn) const override {
    const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(idn);
    return row != nullptr ? std::optional<int>(row->Grade) : std::nullopt;
  }
  std::optional<int> EquipmentGrade(int idn) const override {
    const EquipmentInfo* row = EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
    return row != nullptr ? std::optional<int>(row->Grade) : std::nullopt;
  }
  // One value encodes both the grade and its type, so both halves must be taken from the same
  // number.
  EquipmentGradeValue EquipmentGradeOf(int value) const override {
    return {EquipmentInfoManager::Instance().GRValue2Grade(value),
            EquipmentInfoManager::GRValue2GRType(value)};
  }
  std::string CardGradeDesc(int grade) const override {
    return PlayerCardData::GetGradeDesc(grade);
  }
  std::string EquipmentGradeDesc(int grade) const override {
    return PlayerEquipData::GetGradeDesc(grade);
  }

  // Parsing and printing again returns the enum's own spelling rather than the caller's text. The
  // name None is treated like an unknown one, since it stands for no function.
  std::optional<std::string> FunctionTypeName(std::string_view text) const override {
    const auto type = KVL::EnumText::Parse<eFUNCTION_TYPE>(text, false);
    if (!type || *type == eFUNCTION_TYPE::None) return std::nullopt;
    return KVL::EnumText::ToString(*type);
  }
  // An unknown card gives an empty optional, while a known card without leader buffs gives an
  // empty list. The buffs keep the table's order.
  std::optional<std::vector<FunctionValue>> LeaderBuffs(int card_idn) const override {
    const CardInfo* row = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    if (row == nullptr) return std::nullopt;
    std::vector<FunctionValue> buffs;
    for (const CardInfo::LeaderBuffInfo& buff : row->LeaderBuffList)
      buffs.push_back({KVL::EnumText::ToString(buff.FunctionType), buff.Value});
    return buffs;
  }

  // The tooltip and the charging settings are two separate lookups, and a point may have either
  // without the other. A part that is not found keeps the defaults of PointConfig, so a point with
  // no charge entry still gets its tooltip ending.
  PointConfig GetPointConfig(ePOINT_TYPE point) const override {
    PointConfig config;
    const PlayerData& player = PlayerData::Instance();
    if (const CS_PointConfig* shown = player.GetPointConfig(point))
      config.tooltip_post_fix = shown->tooltip_post_fix.value_or("");
    if (const CS_PointChargeConfig* charge = player.GetPointChargetConfig(point)) {
      config.IsAutoCharge = charge->IsAutoCharge();
      config.auto_charge_time = charge->auto_charge_time;
      config.auto_charge_count = charge->auto_charge_count;
    }
    return config;
  }
  std::optional<KVL::Version> ServerVersion() const override {
    return PlayerData::Instance().ServerVersion();
  }
};

}  // namespace

// The first three ports take sole ownership of their adapter, while GlobalData gets a shared
// pointer. Making the adapters touches no model, so this may run before InitModels; the models are
// reached when a question arrives.
void PlayerPorts::Install() {
  PlayerLocalizePort::Install(std::make_unique<SavedLocalize>());
  PlayerTablePort::Install(std::make_unique<PlayerTables>());
  PlayerPort::Install(std::make_unique<PopupPlayer>());
  GlobalData::SetSource(std::make_shared<PlayerGlobalDataSource>());
  PlayerContentPorts::Install();
}

// Instance makes a model on its first use, so this list also settles the order in which they come
// into being. It has to run before the login is handed out, since the login reaches only models
// that are already registered.
void PlayerPorts::InitModels() {
  PlayerAchieveData::Instance().Init();
  PlayerCardData::Instance().Init();
  PlayerCardDiscussion::Instance().Init();
  PlayerData::Instance().Init();
  PlayerEquipData::Instance().Init();
  PlayerGachaShopData::Instance().Init();
  PlayerGameBuffData::Instance().Init();
  PlayerMissionData::Instance().Init();
  PlayerNoticeData::Instance().Init();
  PlayerPackageData::Instance().Init();
  PlayerPostData::Instance().Init();
  PlayerShopData::Instance().Init();
  PlayerUseItemData::Instance().Init();
  PlayerGameItemData::Instance().Init();
  PlayerItemMixData::Instance().Init();
  PlayerMileageData::Instance().Init();
  PlayerAdRewardData::Instance().Init();
  PlayerCollectionData::Instance().Init();
  PlayerMembershipData::Instance().Init();
  PlayerProfileData::Instance().Init();
  PlayerContentPorts::InitModels();
}

// Drops the adapters only. Logged-in data stays in the models, so a question that still reaches a
// model directly gets the old answer while the port gives its default.
void PlayerPorts::Reset() {
  PlayerLocalizePort::Reset();
  PlayerTablePort::Reset();
  PlayerPort::Reset();
  GlobalData::SetSource(nullptr);
  PlayerContentPorts::Reset();
}
