#pragma once
// DungeonInfo: one dungeon of "TBL_Dungeon" (world dungeons and heavenial dungeons): its stages by
// number. Every row is one step of one stage; the rows of one "IDN" build the dungeon.
//
//   <Row IDN="1001" ID="Forest" Stage="1" UseSP="6" Step="1" BGImage="bg_forest" MobID_1="Slime"
//   MobLv_1="3"/>
//
// Texts: "TBL_Dungeon_{category}_{IDN}"; the background categories prefer the step's own image.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "data/DungeonStageInfo.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoBase.h"

class DungeonInfo : public KVL::InfoBase {
 public:
  enum class eDungeonInfoCategory : int32_t {
    Name = 0,
    Description = 1,
    BackGroundImage = 2,
    BackGroundBoard = 3,
    ScreenEffect = 4,
  };

  int IDN = 0;
  std::string ID;
  std::map<int, DungeonStageInfo> Stages;

  bool IsValid() const override { return IDN > 0 && !ID.empty() && !Stages.empty(); }
  void Load(KVL::XmlSelector& node) override;
  // A row of a stage 0 or below is ignored.
  void LoadAppend(KVL::XmlSelector& node) override;

  const DungeonStageInfo* GetStageInfo(uint8_t stage_idx) const;
  // The highest stage number; 0 without stages.
  uint8_t GetLastStage() const;
  // The most steps of any stage, at least 1.
  int GetMaxStep() const;
  const DungeonMonsterInfo* GetMonsterInfo(uint8_t stage_idx, int step, int mob_idx,
                                           std::string_view mob_id) const;

  // For the background categories, the step step_max of the stage's own image when set (whatever
  // key_only says); otherwise the key "TBL_Dungeon_{category}_{IDN}" or its text.
  static std::string GetDungeonInfo(int dungeon_idn, int stage_idx, eDungeonInfoCategory category,
                                    int step_max, bool key_only = false);
  static std::string GetDungeonInfo(int dungeon_idn, eDungeonInfoCategory category,
                                    int step_max = 1, bool key_only = false) {
    return GetDungeonInfo(dungeon_idn, 1, category, step_max, key_only);
  }
  static std::string GetDungeonInfoOnlyKey(int dungeon_idn, eDungeonInfoCategory category) {
    return GetDungeonInfo(dungeon_idn, 1, category, 1, true);
  }

 private:
  void AddRow(int stage, const KVL::XmlSelector& node);
};

template <>
struct KVL::EnumNames<DungeonInfo::eDungeonInfoCategory> {
  using E = DungeonInfo::eDungeonInfoCategory;
  static constexpr std::string_view TypeName = "eDungeonInfoCategory";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"Name", E::Name},
      {"Description", E::Description},
      {"BackGroundImage", E::BackGroundImage},
      {"BackGroundBoard", E::BackGroundBoard},
      {"ScreenEffect", E::ScreenEffect}};
};
