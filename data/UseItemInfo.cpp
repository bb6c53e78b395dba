/*
 * Fills a battle item from its row and derives two values from what it has just read: the named
 * management flags and the key of the name text.
 */
#include "data/UseItemInfo.h"

#include "data/NamedFlags.h"
#include "data/UseItemInfoManager.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void UseItemInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  ID = XMLUtil::ParseAttribute(node, "ID", "");
  IconID = XMLUtil::ParseAttribute(node, "IconID", "");
  Type = XMLUtil::ParseAttribute(node, "Type", eUSE_ITEM_TYPE::None);
  ActiveSkillID = XMLUtil::ParseAttribute(node, "ActiveSkillID", "");
  GoldPrice = XMLUtil::ParseAttribute<int>(node, "GoldPrice", 0);
  ManageFilter = XMLUtil::ParseAttribute<int>(node, "ManageFilter", 0);
  // The raw number is kept beside the flags because bits without a name drop out: 64 gives None.
  ManageFilterFlag = NamedFlagsOf<eMANAGE_FILTER_FLAG>(ManageFilter);
  // ID must be read before this, as it ends the key: "Bomb" gives "TBL_UseItem_Name_Bomb".
  NameKey = KVL::Format("{0}_Name_{1}", UseItemInfoManager::DATA_XML_ID, ID);
}
