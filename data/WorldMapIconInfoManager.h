#pragma once
// WorldMapIconInfoManager: the world map icon table "TBC_WorldMapIcon" (client data, streaming,
// never binary), keyed by "DungeonIDN" alone; the rows of one number are its stage icons, and a
// row of number 0 is ignored. The map's own settings are attributes of "DataList":
//
//   <DataList data_id="TBC_WorldMapIcon" WorldMapImage="worldmap" WorldMapSplit="4"
//   CloudDurationRange="3,6" ...>
//
// Numbers: 900 is the town ("Kerkin"), 911 to 999 are clouds (cloud n is 910 + n), every other one
// is the dungeon of that number (world dungeons below 1000, heavenial ones from 1001).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/WorldMapIconInfo.h"
#include "engine/core/Vector2.h"
#include "kvl/data/InfoManager.h"

// The map settings of the "DataList" element.
struct WorldMapSettings {
  std::string WorldMapImage;
  int WorldMapSplit = 1;
  engine::Vector2 CloudHalfDelayRange;
  engine::Vector2 CloudDurationRange;
  engine::Vector2 CloudLengthRange;
  std::string HeavenialMapImage;
  std::string HeavenialMapHardImage;
  std::string HeavenialMapVeryHardImage;
  int HeavenialMapSplit = 1;
};

class WorldMapIconInfoManager : public KVL::InfoManager<WorldMapIconInfo, WorldMapIconInfoManager>,
                                public WorldMapSettings {
 public:
  static constexpr int KERKIN_IDN = 900;
  static constexpr int CLOUD_BEGIN_IDN = 910;

  std::string_view DATA_ID() const override { return "TBC_WorldMapIcon"; }

  // The icons whose number lies between min and max (both included), in table order.
  std::vector<const WorldMapIconInfo*> GetList(int min, int max) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
  // The settings are read before the rows and taken over once the rows are kept, so that a refused
  // file changes neither.
  void PreLoadData(KVL::XmlSelector& node) override;
  void PostLoadData(KVL::XmlSelector& node) override;

 private:
  std::optional<WorldMapSettings> pending_;
};
