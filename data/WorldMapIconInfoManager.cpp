/*
 * Groups rows into icons by dungeon number and carries the map settings past the row parsing.
 * PreLoadData parks them in pending_ and PostLoadData moves them into the manager, so until then
 * readers see the old settings.
 */
#include "data/WorldMapIconInfoManager.h"

#include "framework/core/WQX_XML.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void WorldMapIconInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = XMLUtil::ParseAttribute<int>(row, "DungeonIDN", 0);
  if (idn == 0) return;
  // A known number gains one more stage; its title and width stay those of the first row.
  if (WorldMapIconInfo* existing = GetInfoByIntKey(idn)) {
    existing->LoadAppend(row);
    return;
  }
  NewInfo(idn, "").Load(row);
}

void WorldMapIconInfoManager::PreLoadData(KVL::XmlSelector& node) {
  // emplace also discards settings left waiting by a load that never reached PostLoadData.
  WorldMapSettings& s = pending_.emplace();
  s.WorldMapImage = XMLUtil::ParseAttribute(node, "WorldMapImage", "");
  s.WorldMapSplit = XMLUtil::ParseAttribute<int>(node, "WorldMapSplit", 1);
  s.CloudHalfDelayRange = WQX_XML::Vector2Parse(&node, "CloudHalfDelayRange", engine::Vector2());
  s.CloudDurationRange = WQX_XML::Vector2Parse(&node, "CloudDurationRange", engine::Vector2());
  s.CloudLengthRange = WQX_XML::Vector2Parse(&node, "CloudLengthRange", engine::Vector2());
  s.HeavenialMapImage = XMLUtil::ParseAttribute(node, "HeavenialMapImage", "");
  s.HeavenialMapHardImage = XMLUtil::ParseAttribute(node, "HeavenialMapHardImage", "");
  s.HeavenialMapVeryHardImage = XMLUtil::ParseAttribute(node, "HeavenialMapVeryHardImage", "");
  s.HeavenialMapSplit = XMLUtil::ParseAttribute<int>(node, "HeavenialMapSplit", 1);
}

void WorldMapIconInfoManager::PostLoadData(KVL::XmlSelector& /*node*/) {
  // The cast limits the assignment to the settings base, so the rows are not touched.
  if (pending_) static_cast<WorldMapSettings&>(*this) = std::move(*pending_);
  // Moving out of an optional leaves it engaged, so it has to be emptied explicitly.
  pending_.reset();
}

// The pointers refer to the table's own entries, so they must not outlive them. A min above max
// gives an empty list.
std::vector<const WorldMapIconInfo*> WorldMapIconInfoManager::GetList(int min, int max) const {
  std::vector<const WorldMapIconInfo*> list;
  for (const WorldMapIconInfo& info : m_Infos) {
    if (info.DungeonIDN >= min && info.DungeonIDN <= max) list.push_back(&info);
  }
  return list;
}
