#include "data/RaidAnnounceInfo.h"

#include <algorithm>

#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void RaidAnnounceInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  ID = XMLUtil::ParseAttribute(node, "ID", "");
  AnnounceHPRateList.clear();
  LoadAppend(node);
}

void RaidAnnounceInfo::LoadAppend(KVL::XmlSelector& node) {
  const int rate = XMLUtil::ParseAttribute<int>(node, "HpRate", -1);
  if (rate >= 0 && std::find(AnnounceHPRateList.begin(), AnnounceHPRateList.end(), rate) ==
                       AnnounceHPRateList.end()) {
    AnnounceHPRateList.push_back(rate);
  }
}
