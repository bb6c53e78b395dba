/*
 * Registers type rows under both number and name, and resolves a type name to its number or main
 * role.
 */
#include "data/CardTypeInfoManager.h"

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void CardTypeInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  const std::string id = XMLUtil::ParseAttribute(row, "ID", "");
  if (idn == 0 || id.empty() || ContainsIntKey(idn)) {
    KVL::Log::WriteWarning("CardTypeInfo invalid or already exists IDN:{0} ID:{1}", idn, id);
    // Only this row is dropped and the load goes on; for a repeated IDN the earlier row stays.
    return;
  }
  NewInfo(idn, id).Load(row);
}

int CardTypeInfoManager::GetTypeIDNByStringID(std::string_view cardID) const {
  const CardTypeInfo* info = GetInfoByStrKey(cardID);
  // 0 cannot be mistaken for a real type, because ParsingRow refuses that number.
  return info != nullptr ? info->IDN : 0;
}

eCARD_TYPE CardTypeInfoManager::GetMainTypeByStringID(std::string_view cardID) const {
  const CardTypeInfo* info = GetInfoByStrKey(cardID);
  return info != nullptr ? info->MainType : eCARD_TYPE::None;
}
