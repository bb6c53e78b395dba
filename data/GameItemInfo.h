/*
 * Holds the fields of one item and the small rules that read them. Load fills the object from its
 * row; afterwards UpdateInfo and ResetUpdateInfoToOriginal touch the deletion time alone, whose
 * maximum value stands for no deletion. The EnumNames specialisations at the end supply the names
 * used for reading attributes and building text keys, so a new enumerator needs an entry there
 * too.
 */
#pragma once
// GameItemInfo: one account item of "TBL_GameItem": timed buffs, openable boxes, gift selections
// and other items. Its deletion time is not in the table: a login's configuration may set one,
// until the next login resets it to "never".
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "kvl/data/DateTime.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoBase.h"
#include "net/messages/CS_GameConfig_GameItemUpdate.h"
#include "net/messages/Enums.h"

enum class eGameItemType : uint8_t {
  None = 0,
  Normal = 1,
  Useable = 2,
  Openable = 3,
  GiftSelect = 4
};

// A table row may give the number in place of the name: OptionFunction="9" reads as
// NicknameChange. Renumbering an entry would therefore change what existing rows mean.
enum class eGameItem_FunctionType : uint8_t {
  None = 0,
  DungeonGold_AddRate = 1,
  DungeonEXP_AddRate = 2,
  DungeonItem_AddRate = 3,
  DungeonCardPiece_AddRate = 4,
  EXP_User = 5,
  EXP_Card = 6,
  SoulTowerSweep = 7,
  Reward = 8,
  NicknameChange = 9,
};

class GameItemInfo : public KVL::InfoBase {
 public:
  enum class eGameItemInfoCategory : int32_t { Name = 0, IconID = 1, Description = 2 };

  int IDN = 0;
  std::string ID;
  eGameItemType ItemType = eGameItemType::None;
  int GoldPrice = 0;
  int UseCoolTime = 0;
  eGameItem_FunctionType OptionFunction = eGameItem_FunctionType::None;
  eREWARD_TYPE RewardType = eREWARD_TYPE::None;
  float OptionValue = 0;
  int OptionDuration = 0;
  int OptionMaxCount = 0;
  float OptionValueAdd = 0;
  bool EnableStack = false;
  KVL::DateTime DeleteTime = KVL::DateTime::MaxValue();

  void Load(KVL::XmlSelector& node) override;
  // The first row of an item wins: a further row changes nothing.
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}

  // An effect other than a reward or a nickname change.
  bool HasAbility() const;
  // The flag alone isn't enough: with EnableStack set and OptionMaxCount left at 0 the item
  // doesn't stack.
  bool IsEnableStack() const { return EnableStack && OptionMaxCount > 0; }
  // A price of 0 still counts as sellable, and a negative one such as -1 forbids the sale.
  bool IsEnableSell() const { return GoldPrice >= 0; }
  // Also true for a time already past, since the current time isn't consulted.
  bool IsTimeLimiteItem() const { return DeleteTime < KVL::DateTime::MaxValue(); }
  void UpdateInfo(const CS_GameConfig_GameItemUpdate* update_data);
  void ResetUpdateInfoToOriginal() { DeleteTime = KVL::DateTime::MaxValue(); }

  // "TBL_GameItem_{category}_{idn}", or "COMMON_GameItem" for a number below 1.
  static std::string GetGameItemInfo(int item_idn, eGameItemInfoCategory category,
                                     bool key_only = false);
};

template <>
struct KVL::EnumNames<eGameItemType> {
  using E = eGameItemType;
  static constexpr std::string_view TypeName = "eGameItemType";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"None", E::None},
                                                               {"Normal", E::Normal},
                                                               {"Useable", E::Useable},
                                                               {"Openable", E::Openable},
                                                               {"GiftSelect", E::GiftSelect}};
};

template <>
struct KVL::EnumNames<eGameItem_FunctionType> {
  using E = eGameItem_FunctionType;
  static constexpr std::string_view TypeName = "eGameItem_FunctionType";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None},
      {"DungeonGold_AddRate", E::DungeonGold_AddRate},
      {"DungeonEXP_AddRate", E::DungeonEXP_AddRate},
      {"DungeonItem_AddRate", E::DungeonItem_AddRate},
      {"DungeonCardPiece_AddRate", E::DungeonCardPiece_AddRate},
      {"EXP_User", E::EXP_User},
      {"EXP_Card", E::EXP_Card},
      {"SoulTowerSweep", E::SoulTowerSweep},
      {"Reward", E::Reward},
      {"NicknameChange", E::NicknameChange}};
};

// These names become part of the text key, for example IconID in TBL_GameItem_IconID_3, so they
// have to match the keys in the text table.
template <>
struct KVL::EnumNames<GameItemInfo::eGameItemInfoCategory> {
  using E = GameItemInfo::eGameItemInfoCategory;
  static constexpr std::string_view TypeName = "eGameItemInfoCategory";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"Name", E::Name}, {"IconID", E::IconID}, {"Description", E::Description}};
};
