#include "data/AccountLevelInfo.h"

#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void AccountLevelInfo::Load(KVL::XmlSelector& node) {
  Level = XMLUtil::ParseAttribute<int>(node, "Level", 0);
  Exp = XMLUtil::ParseAttribute<int>(node, "Exp", 0);
  MaxSP = XMLUtil::ParseAttribute<int>(node, "MaxSP", 0);
  ClientUnlockContentList.clear();
  AddUnlock(node);
}

void AccountLevelInfo::LoadAppend(KVL::XmlSelector& node) {
  if (const int exp = XMLUtil::ParseAttribute<int>(node, "Exp", 0); exp != 0) Exp = exp;
  if (const int maxSP = XMLUtil::ParseAttribute<int>(node, "MaxSP", 0); maxSP != 0) MaxSP = maxSP;
  AddUnlock(node);
}

void AccountLevelInfo::AddUnlock(KVL::XmlSelector& node) {
  std::string content = XMLUtil::ParseAttribute(node, "ClientUnlockContent", "");
  if (content.empty() || content.front() == '#') return;
  ClientUnlockContentList.push_back(
      {std::move(content), XMLUtil::ParseAttribute<bool>(node, "ShowUnlockPopup", true)});
}
