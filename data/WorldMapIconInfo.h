#pragma once
// WorldMapIconInfo: one icon of the world-dungeon map, from "TBC_WorldMapIcon": a dungeon's title
// and its stage icons (one row each), or the town, or a cloud (see WorldMapIconInfoManager).
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoBase.h"

class WorldMapIconInfo : public KVL::InfoBase {
 public:
  enum class eCloudMoveDir : int32_t { Left = 0, Right = 1, Both = 2 };

  // One stage icon (or cloud) of the map.
  struct StageData {
    int StageIDX = 0;
    engine::Vector2 IconPosition;  // y grows downwards
    engine::Vector2 TextPosition;
    engine::Vector2 EffectPosition;
    eCloudMoveDir CloudMoveDir = eCloudMoveDir::Both;
    engine::Vector2 RewardIconPosition;
    int RewardArrowIdx = 0;
    int ImageDepth = 0;  // the name frame draws at +1, the label at +2

    explicit StageData(const KVL::XmlSelector& node);
  };

  int DungeonIDN = 0;
  engine::Vector2 TitlePosition;
  int MaxWidth = 0;  // the map's width while this dungeon is the highest open one
  std::vector<StageData> StageDataList;

  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& node) override { StageDataList.emplace_back(node); }
};

template <>
struct KVL::EnumNames<WorldMapIconInfo::eCloudMoveDir> {
  using E = WorldMapIconInfo::eCloudMoveDir;
  static constexpr std::string_view TypeName = "eCloudMoveDir";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"Left", E::Left}, {"Right", E::Right}, {"Both", E::Both}};
};
