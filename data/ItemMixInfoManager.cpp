/*
 * Admits recipe rows by their IDN and answers group queries by scanning all recipes in table
 * order.
 */
#include "data/ItemMixInfoManager.h"

#include <algorithm>

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

void ItemMixInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = KVL::XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  if (idn == 0) {
    KVL::Log::WriteWarning("ItemMixInfo invalid IDN:{0}", idn);
    return;
  }
  // The first row of an IDN wins; the later one is dropped whole, not merged.
  if (ContainsIntKey(idn)) {
    KVL::Log::WriteWarning("ItemMixInfo already exist IDN:{0}", idn);
    return;
  }
  NewInfo(idn, "").Load(row);
}

// The pointers refer to the manager's own entries, so they must not outlive the loaded table.
std::vector<const ItemMixInfo*> ItemMixInfoManager::GetListByCategory(int category_idn) const {
  std::vector<const ItemMixInfo*> list;
  for (const ItemMixInfo& info : m_Infos) {
    if (info.CategoryIDN == category_idn) list.push_back(&info);
  }
  return list;
}

std::vector<int> ItemMixInfoManager::GetCategoryIDNs(eItemMixCategoryType category_type) const {
  std::vector<int> idns;
  for (const ItemMixInfo& info : m_Infos) {
    // Searching the result keeps first-appearance order: groups 50, 40, 50 give {50, 40}.
    if (info.CategoryType == category_type &&
        std::find(idns.begin(), idns.end(), info.CategoryIDN) == idns.end()) {
      idns.push_back(info.CategoryIDN);
    }
  }
  return idns;
}
