/*
 * Fills one terms document from its row; a missing attribute becomes 0, false or empty, so a row
 * is a default one just when it says so.
 */
#include "data/TermsInfo.h"

#include "data/TermsInfoManager.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void TermsInfo::Load(KVL::XmlSelector& node) {
  Order = XMLUtil::ParseAttribute<int>(node, "Order", 0);
  Localize = XMLUtil::ParseAttribute(node, "Localize", "");
  IsDefault = XMLUtil::ParseAttribute<bool>(node, "IsDefault", false);
  TextSize = XMLUtil::ParseAttribute<int>(node, "TextSize", 0);
  FileName = XMLUtil::ParseAttribute(node, "FileName", "");
}
