/*
 * Turns rows into map icons. The first row of a dungeon goes through Load, which takes the title,
 * the map width and the first stage; further rows add just a stage through the same StageData
 * constructor.
 */
#include "data/WorldMapIconInfo.h"

#include "framework/core/WQX_XML.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

// Reads the stage part of a row. Missing positions take a default Vector2, and a missing cloud
// direction means Both.
WorldMapIconInfo::StageData::StageData(const KVL::XmlSelector& node)
    : StageIDX(XMLUtil::ParseAttribute<int>(node, "StageIDX", 0)),
      IconPosition(WQX_XML::Vector2Parse(&node, "IconPosition", engine::Vector2())),
      TextPosition(WQX_XML::Vector2Parse(&node, "TextPosition", engine::Vector2())),
      EffectPosition(WQX_XML::Vector2Parse(&node, "EffectPosition", engine::Vector2())),
      CloudMoveDir(XMLUtil::ParseAttribute(node, "CloudMoveDir", eCloudMoveDir::Both)),
      RewardIconPosition(WQX_XML::Vector2Parse(&node, "RewardIconPosition", engine::Vector2())),
      RewardArrowIdx(XMLUtil::ParseAttribute<int>(node, "RewardArrowIdx", 0)),
      ImageDepth(XMLUtil::ParseAttribute<int>(node, "ImageDepth", 0)) {}

void WorldMapIconInfo::Load(KVL::XmlSelector& node) {
  DungeonIDN = XMLUtil::ParseAttribute<int>(node, "DungeonIDN", 0);
  TitlePosition = WQX_XML::Vector2Parse(&node, "TitlePosition", engine::Vector2());
  MaxWidth = XMLUtil::ParseAttribute<int>(node, "MaxWidth", 0);
  // Load starts the list afresh, so the row's own stage is the first entry; LoadAppend extends it.
  StageDataList.clear();
  StageDataList.emplace_back(node);
}
