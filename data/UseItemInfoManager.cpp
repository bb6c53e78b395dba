/*
 * Checks the two keys of a row before an item is made from it, so a refused row leaves just a
 * warning behind.
 */
#include "data/UseItemInfoManager.h"

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void UseItemInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  const std::string id = XMLUtil::ParseAttribute(row, "ID", "");
  if (idn == 0 || id.empty()) {
    KVL::Log::WriteWarning("UseItemInfo invalid IDN:{0} ID:{1}", idn, id);
    return;
  }
  // The first row of a number wins; a later one does not overwrite or extend it.
  if (ContainsIntKey(idn)) {
    KVL::Log::WriteWarning("UseItemInfo already exist IDN:{0} ID:{1}", idn, id);
    return;
  }
  NewInfo(idn, id).Load(row);
}
