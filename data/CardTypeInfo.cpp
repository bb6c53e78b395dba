/*
 * Copies one card type row into its fields, giving an absent attribute its default.
 */
#include "data/CardTypeInfo.h"

#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void CardTypeInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  ID = XMLUtil::ParseAttribute(node, "ID", "");
  MainType = XMLUtil::ParseAttribute(node, "MainType", eCARD_TYPE::None);
  SubType = XMLUtil::ParseAttribute(node, "SubType", eCARD_TYPE::None);
  // The percentages are kept as written, so 110 is stored as 110 and not as 1.1; whoever applies
  // them has to scale.
  MaxHP = XMLUtil::ParseAttribute<float>(node, "MaxHP", 0.0f);
  AttackPower = XMLUtil::ParseAttribute<float>(node, "AttackPower", 0.0f);
  DefensePower = XMLUtil::ParseAttribute<float>(node, "DefensePower", 0.0f);
  ActiveTime = XMLUtil::ParseAttribute<float>(node, "ActiveTime", 0.0f);
}
