/*
 * Fills a badge from its table row: a full load takes the two keys, then hands over to the append
 * step for the other fields and the text keys.
 */
#include "data/BadgeInfo.h"

#include "data/BadgeInfoManager.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void BadgeInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  ID = XMLUtil::ParseAttribute(node, "ID", "");
  LoadAppend(node);
}

void BadgeInfo::LoadAppend(KVL::XmlSelector& node) {
  BadgeType = XMLUtil::ParseAttribute(node, "BadgeType", eBADGE_TYPE::None);
  SeasonBadgeCategory =
      XMLUtil::ParseAttribute(node, "SeasonBadgeCategory", eBADGE_CATEGORY_TYPE::None);
  IconID = XMLUtil::ParseAttribute(node, "IconID", "");
  // Both text keys use the IDN already stored, so Load must set it first; IDN 12 gives
  // TBL_Badge_Title_12.
  NameKey = KVL::Format("{0}_Title_{1}", BadgeInfoManager::DATA_XML_ID, IDN);
  DescriptionKey = KVL::Format("{0}_Description_{1}", BadgeInfoManager::DATA_XML_ID, IDN);
}
