/*
 * Reads one recipe row into its fields and builds the text keys of recipe groups. Attributes a row
 * lacks take the defaults given here.
 */
#include "data/ItemMixInfo.h"

#include "data/NumberedAttribute.h"
#include "data/TableText.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

namespace {
// Each is called with a number to get an attribute name: kReqType(3) is "ReqItemType_3".
const NumberedAttribute kReqType("ReqItemType_{0}");
const NumberedAttribute kReqValue("ReqItemValue_{0}");
const NumberedAttribute kReqCount("ReqItemCount_{0}");
}  // namespace

void ItemMixInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  CategoryType = XMLUtil::ParseAttribute(node, "CategoryType", eItemMixCategoryType::None);
  CategoryIDN = XMLUtil::ParseAttribute<int>(node, "CategoryIDN", 0);
  ListOrder = XMLUtil::ParseAttribute<int>(node, "ListOrder", 0);
  CountResetType = XMLUtil::ParseAttribute(node, "CountResetType", eItemMixCountResetType::None);
  CountMax = XMLUtil::ParseAttribute<int>(node, "CountMax", 0);
  // Emptied first, since the loop below only appends and a second Load would otherwise keep the
  // old requirements.
  ReqItemList.clear();
  const int attributes = node.AttributeCount();
  for (int n = 1; n <= attributes; ++n) {
    MixReqItem item;
    item.ReqItemType = XMLUtil::ParseAttribute(node, kReqType(n), eREWARD_TYPE::None);
    item.ReqItemValue = XMLUtil::ParseAttribute<int>(node, kReqValue(n), 0);
    item.ReqItemCount = XMLUtil::ParseAttribute<int>(node, kReqCount(n), 0);
    // An unused number reads as None with count 0 and is passed over without ending the loop, so
    // with numbers 1 and 3 filled, 3 becomes the second entry. The value is not tested, because a
    // currency such as Gold may leave it at 0.
    if (item.ReqItemType != eREWARD_TYPE::None && item.ReqItemCount > 0)
      ReqItemList.push_back(item);
  }
  RewardType = XMLUtil::ParseAttribute(node, "RewardType", eREWARD_TYPE::None);
  RewardValue = XMLUtil::ParseAttribute<int>(node, "RewardValue", 0);
  RewardCount = XMLUtil::ParseAttribute<int>(node, "RewardCount", 0);
  RewardDetailView = XMLUtil::ParseAttribute<bool>(node, "RewardDetailView", true);
}

std::string ItemMixInfo::GetItemMixInfo(int category_idn, eItemMixItemInfoCategory category,
                                        bool key_only) {
  return TableText(
      KVL::Format("TBL_ItemMix_{0}_{1}", KVL::EnumText::ToString(category), category_idn),
      key_only);
}
