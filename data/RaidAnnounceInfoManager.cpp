#include "data/RaidAnnounceInfoManager.h"

#include <stdexcept>

#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void RaidAnnounceInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  const std::string id = XMLUtil::ParseAttribute(row, "ID", "");
  if (idn == 0 || id.empty())
    throw std::runtime_error(KVL::Format("RaidAnnounceInfo invalid IDN:{0} ID:{1}", idn, id));
  if (RaidAnnounceInfo* existing = GetInfoByIntKey(idn)) {
    existing->LoadAppend(row);
    return;
  }
  NewInfo(idn, id).Load(row);
}
