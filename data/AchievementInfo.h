/*
 * Holds the data model of an achievement and the name tables that pair its enum values with their
 * text. An AchievementInfo owns its steps by value and is filled in two stages: Load once for the
 * first row, then LoadAppend for further rows of the same number. The query methods read the
 * finished step list and change nothing. One GetProgressMax overload also depends on the player's
 * state, so its result can change while the table stays the same.
 */
#pragma once
// AchievementInfo: one achievement of "TBL_Achievement" with its steps, one row each: the progress
// a step needs and its reward, and the achievement data version from which the step counts. The
// first row of a number also gives what is counted and the tab; its texts are
// "TBL_Achievement_Title_{IDN}" and "TBL_Achievement_Description_{IDN}".
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoBase.h"
#include "net/messages/Enums.h"

// The kind of progress an achievement counts. The numbers are written out, and the star kinds run
// in blocks: Dungeon1 to Dungeon25 are 16 + n (17 to 41), Heavenial1 to 5 are 49 + n,
// HeavenialHard1 to 5 are 60 + n and HeavenialVeryHard1 to 5 are 67 + n. Code that computes a kind
// from an index relies on these blocks staying unbroken.
enum class eACHIEVE_GROUP_TYPE : uint8_t {
  None = 0,
  GetGold = 1,
  CardCount = 2,
  EnchantCard = 3,
  GetEquipment = 4,
  MakeEquipment = 5,
  SellEquipment = 6,
  AccountLevelUp = 7,
  GoldLevelUp = 8,
  SendBP = 9,
  StageClear = 10,
  KillDungeonMonster = 11,
  UseSupporter = 12,
  WinDuel = 13,
  WinArena = 14,
  KillRaidBoss = 15,
  DungeonClear = 16,
  Dungeon1_ClearStar = 17,
  Dungeon2_ClearStar = 18,
  Dungeon3_ClearStar = 19,
  Dungeon4_ClearStar = 20,
  Dungeon5_ClearStar = 21,
  Dungeon6_ClearStar = 22,
  Dungeon7_ClearStar = 23,
  Dungeon8_ClearStar = 24,
  Dungeon9_ClearStar = 25,
  Dungeon10_ClearStar = 26,
  Dungeon11_ClearStar = 27,
  Dungeon12_ClearStar = 28,
  Dungeon13_ClearStar = 29,
  Dungeon14_ClearStar = 30,
  Dungeon15_ClearStar = 31,
  Dungeon16_ClearStar = 32,
  Dungeon17_ClearStar = 33,
  Dungeon18_ClearStar = 34,
  Dungeon19_ClearStar = 35,
  Dungeon20_ClearStar = 36,
  Dungeon21_ClearStar = 37,
  Dungeon22_ClearStar = 38,
  Dungeon23_ClearStar = 39,
  Dungeon24_ClearStar = 40,
  Dungeon25_ClearStar = 41,
  // The block of dungeon stars ends at 41 and the next value is already taken, so a further
  // dungeon could not simply continue it.
  EnchantEquipment = 42,
  MakeCard = 43,
  RuneCarve = 44,
  UseItem = 45,
  KillFieldBoss = 46,
  UseGameItem = 47,
  AccountLevelUp_2 = 48,
  HeavenialClear = 49,
  Heavenial1_ClearStar = 50,
  Heavenial2_ClearStar = 51,
  Heavenial3_ClearStar = 52,
  Heavenial4_ClearStar = 53,
  Heavenial5_ClearStar = 54,
  ArenaLeague = 55,
  SoulTower2_ClearStar = 56,
  WinDuel2 = 57,
  ArenaLeagueNew = 58,
  EnchantPlusCard = 59,
  HeavenialHardClear = 60,
  HeavenialHard1_ClearStar = 61,
  HeavenialHard2_ClearStar = 62,
  HeavenialHard3_ClearStar = 63,
  HeavenialHard4_ClearStar = 64,
  HeavenialHard5_ClearStar = 65,
  TrainingCenterBattleEnter = 66,
  HeavenialVeryHardClear = 67,
  HeavenialVeryHard1_ClearStar = 68,
  HeavenialVeryHard2_ClearStar = 69,
  HeavenialVeryHard3_ClearStar = 70,
  HeavenialVeryHard4_ClearStar = 71,
  HeavenialVeryHard5_ClearStar = 72,
  // The four Max names are aliases for the last entry of their blocks, not kinds of their own.
  // They compare equal to that entry, so a switch cannot have a case for both, and an alias has to
  // move if its block gets a new last entry.
  DungeonMaxClearStar = 41,
  HeavenialMaxClearStar = 54,
  HeavenialHardMaxClearStar = 65,
  HeavenialVeryHardMaxClearStar = 72,
};

// The tab an achievement is listed under. None makes the achievement invalid, whereas a row
// without the attribute falls under General.
enum class eACHIEVEMENT_CATEGORY_TYPE : uint8_t {
  None = 0,
  General = 1,
  Battle = 2,
  Adventure = 3
};

// One step as read from a single row. The initial values here are the same as the defaults the
// constructor uses for missing attributes.
struct AchievementStepInfo {
  // Steps count from 1; a row with a lower number is read but never enters StepList.
  int AchieveStep = 0;
  // The lowest achievement data version at which the step counts: a step of version 3 is hidden at
  // 2 and found at 3 and above.
  int Version = 1;
  // On the last step this is also the progress maximum of the whole achievement.
  int AchieveValue = 0;
  std::string IconID;
  eREWARD_TYPE RewardType = eREWARD_TYPE::None;
  int RewardValue = 0;
  // A row that names no count grants 1, not 0.
  int RewardCount = 1;

  // Reads the attributes without judging them; LoadAppend decides whether the step is kept.
  explicit AchievementStepInfo(const KVL::XmlSelector& node);
};

// One instance gathers all rows that share an IDN. The shared fields come from the row given to
// Load, so a LoadAppend without an earlier Load would leave them at their initial values.
class AchievementInfo : public KVL::InfoBase {
 public:
  // The table key; 0 marks an achievement that has not been loaded, and IsValid asks for a number
  // above 0.
  int IDN = 0;
  // Stays None when the first row omits it, which makes the achievement invalid even if a later
  // row names a kind.
  eACHIEVE_GROUP_TYPE AchieveGroup = eACHIEVE_GROUP_TYPE::None;
  eACHIEVEMENT_CATEGORY_TYPE Category = eACHIEVEMENT_CATEGORY_TYPE::General;
  // A key for looking up the title, not the text itself; for IDN 5 it is TBL_Achievement_Title_5.
  std::string NameKey;
  std::string DescriptionKey;
  // In row order, which need not be step order, so the last element is not necessarily the last
  // step. GetStepInfo returns pointers into this vector; a later LoadAppend can move the elements
  // and leave such pointers dangling.
  std::vector<AchievementStepInfo> StepList;

  bool IsValid() const override;
  // Starts the step list afresh, so a further row of the same number must go to LoadAppend or the
  // earlier steps are lost.
  void Load(KVL::XmlSelector& node) override;
  // Adds the row's step unless its number is below 1 or already taken (the first row wins).
  void LoadAppend(KVL::XmlSelector& node) override;

  // The step of that number when its version is not above version; null otherwise.
  const AchievementStepInfo* GetStepInfo(int step, int version) const;
  // The highest step number; 0 without steps.
  int GetLastStep() const;
  // The progress the last step needs at this achievement data version; 0 when that step does not
  // count at that version.
  int GetProgressMax(int achieve_data_version) const;
  // At the player's achievement data version.
  int GetProgressMax() const;
};

// Pairs each kind with its text form. The specialization has to be visible before code uses
// EnumNames for this enum, so it stands beside the enum. A new kind needs an entry here as well,
// or this table has no name for it.
template <>
struct KVL::EnumNames<eACHIEVE_GROUP_TYPE> {
  using E = eACHIEVE_GROUP_TYPE;
  static constexpr std::string_view TypeName = "eACHIEVE_GROUP_TYPE";
  // Aliases share a value with a numbered kind, so value to name is ambiguous for 41, 54, 65 and
  // 72. The numbered names stand first, and a search from the front meets Dungeon25_ClearStar
  // before DungeonMaxClearStar.
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None},
      {"GetGold", E::GetGold},
      {"CardCount", E::CardCount},
      {"EnchantCard", E::EnchantCard},
      {"GetEquipment", E::GetEquipment},
      {"MakeEquipment", E::MakeEquipment},
      {"SellEquipment", E::SellEquipment},
      {"AccountLevelUp", E::AccountLevelUp},
      {"GoldLevelUp", E::GoldLevelUp},
      {"SendBP", E::SendBP},
      {"StageClear", E::StageClear},
      {"KillDungeonMonster", E::KillDungeonMonster},
      {"UseSupporter", E::UseSupporter},
      {"WinDuel", E::WinDuel},
      {"WinArena", E::WinArena},
      {"KillRaidBoss", E::KillRaidBoss},
      {"DungeonClear", E::DungeonClear},
      {"Dungeon1_ClearStar", E::Dungeon1_ClearStar},
      {"Dungeon2_ClearStar", E::Dungeon2_ClearStar},
      {"Dungeon3_ClearStar", E::Dungeon3_ClearStar},
      {"Dungeon4_ClearStar", E::Dungeon4_ClearStar},
      {"Dungeon5_ClearStar", E::Dungeon5_ClearStar},
      {"Dungeon6_ClearStar", E::Dungeon6_ClearStar},
      {"Dungeon7_ClearStar", E::Dungeon7_ClearStar},
      {"Dungeon8_ClearStar", E::Dungeon8_ClearStar},
      {"Dungeon9_ClearStar", E::Dungeon9_ClearStar},
      {"Dungeon10_ClearStar", E::Dungeon10_ClearStar},
      {"Dungeon11_ClearStar", E::Dungeon11_ClearStar},
      {"Dungeon12_ClearStar", E::Dungeon12_ClearStar},
      {"Dungeon13_ClearStar", E::Dungeon13_ClearStar},
      {"Dungeon14_ClearStar", E::Dungeon14_ClearStar},
      {"Dungeon15_ClearStar", E::Dungeon15_ClearStar},
      {"Dungeon16_ClearStar", E::Dungeon16_ClearStar},
      {"Dungeon17_ClearStar", E::Dungeon17_ClearStar},
      {"Dungeon18_ClearStar", E::Dungeon18_ClearStar},
      {"Dungeon19_ClearStar", E::Dungeon19_ClearStar},
      {"Dungeon20_ClearStar", E::Dungeon20_ClearStar},
      {"Dungeon21_ClearStar", E::Dungeon21_ClearStar},
      {"Dungeon22_ClearStar", E::Dungeon22_ClearStar},
      {"Dungeon23_ClearStar", E::Dungeon23_ClearStar},
      {"Dungeon24_ClearStar", E::Dungeon24_ClearStar},
      {"Dungeon25_ClearStar", E::Dungeon25_ClearStar},
      {"EnchantEquipment", E::EnchantEquipment},
      {"MakeCard", E::MakeCard},
      {"RuneCarve", E::RuneCarve},
      {"UseItem", E::UseItem},
      {"KillFieldBoss", E::KillFieldBoss},
      {"UseGameItem", E::UseGameItem},
      {"AccountLevelUp_2", E::AccountLevelUp_2},
      {"HeavenialClear", E::HeavenialClear},
      {"Heavenial1_ClearStar", E::Heavenial1_ClearStar},
      {"Heavenial2_ClearStar", E::Heavenial2_ClearStar},
      {"Heavenial3_ClearStar", E::Heavenial3_ClearStar},
      {"Heavenial4_ClearStar", E::Heavenial4_ClearStar},
      {"Heavenial5_ClearStar", E::Heavenial5_ClearStar},
      {"ArenaLeague", E::ArenaLeague},
      {"SoulTower2_ClearStar", E::SoulTower2_ClearStar},
      {"WinDuel2", E::WinDuel2},
      {"ArenaLeagueNew", E::ArenaLeagueNew},
      {"EnchantPlusCard", E::EnchantPlusCard},
      {"HeavenialHardClear", E::HeavenialHardClear},
      {"HeavenialHard1_ClearStar", E::HeavenialHard1_ClearStar},
      {"HeavenialHard2_ClearStar", E::HeavenialHard2_ClearStar},
      {"HeavenialHard3_ClearStar", E::HeavenialHard3_ClearStar},
      {"HeavenialHard4_ClearStar", E::HeavenialHard4_ClearStar},
      {"HeavenialHard5_ClearStar", E::HeavenialHard5_ClearStar},
      {"TrainingCenterBattleEnter", E::TrainingCenterBattleEnter},
      {"HeavenialVeryHardClear", E::HeavenialVeryHardClear},
      {"HeavenialVeryHard1_ClearStar", E::HeavenialVeryHard1_ClearStar},
      {"HeavenialVeryHard2_ClearStar", E::HeavenialVeryHard2_ClearStar},
      {"HeavenialVeryHard3_ClearStar", E::HeavenialVeryHard3_ClearStar},
      {"HeavenialVeryHard4_ClearStar", E::HeavenialVeryHard4_ClearStar},
      {"HeavenialVeryHard5_ClearStar", E::HeavenialVeryHard5_ClearStar},
      {"DungeonMaxClearStar", E::DungeonMaxClearStar},
      {"HeavenialMaxClearStar", E::HeavenialMaxClearStar},
      {"HeavenialHardMaxClearStar", E::HeavenialHardMaxClearStar},
      {"HeavenialVeryHardMaxClearStar", E::HeavenialVeryHardMaxClearStar}};
};

template <>
struct KVL::EnumNames<eACHIEVEMENT_CATEGORY_TYPE> {
  using E = eACHIEVEMENT_CATEGORY_TYPE;
  static constexpr std::string_view TypeName = "eACHIEVEMENT_CATEGORY_TYPE";
  // None is listed too, so a row can name it explicitly and thereby make its achievement invalid.
  static constexpr std::pair<std::string_view, E> Entries[] = {{"None", E::None},
                                                               {"General", E::General},
                                                               {"Battle", E::Battle},
                                                               {"Adventure", E::Adventure}};
};
