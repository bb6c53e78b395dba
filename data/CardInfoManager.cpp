/*
 * Checks and adds card rows, then answers queries over the loaded cards. Queries for one card go
 * through the number key and give a default for an unknown card. The list queries walk m_Infos and
 * return pointers to its entries, so a list must not outlive them. The two resets undo server
 * changes to the filters.
 */
#include "data/CardInfoManager.h"

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void CardInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  const std::string id = XMLUtil::ParseAttribute(row, "ID", "");
  // Both checks come before NewInfo, so a refused row leaves no half-filled entry behind.
  if (idn == 0 || id.empty()) {
    KVL::Log::WriteWarning("CardInfo invalid IDN:{0} ID:{1}", idn, id);
    return;
  }
  if (ContainsIntKey(idn)) {
    KVL::Log::WriteWarning("CardInfo already exist IDN:{0} ID:{1}", idn, id);
    return;
  }
  NewInfo(idn, id).Load(row);
}

std::vector<const CardInfo*> CardInfoManager::GetInfoByCardFilter(eCARD_FILTER_FLAG flag) const {
  std::vector<const CardInfo*> list;
  for (const CardInfo& info : m_Infos) {
    if (info.HasCardFilter(flag)) list.push_back(&info);
  }
  return list;
}

std::vector<const CardInfo*> CardInfoManager::GetInfoByManaged(eMANAGE_FILTER_FLAG flag) const {
  std::vector<const CardInfo*> list;
  for (const CardInfo& info : m_Infos) {
    if (info.HasManagedFilter(flag)) list.push_back(&info);
  }
  return list;
}

int CardInfoManager::GetCardGrade(int card_idn) const {
  const CardInfo* info = GetInfoByIntKey(card_idn);
  return info != nullptr ? info->Grade : 0;
}

bool CardInfoManager::HasCardFilter(int card_idn, eCARD_FILTER_FLAG filter) const {
  const CardInfo* info = GetInfoByIntKey(card_idn);
  return info != nullptr && info->HasCardFilter(filter);
}

void CardInfoManager::ResetManageFilterToOriginal() {
  for (CardInfo& info : m_Infos) {
    // Goes through the update method, not a plain assignment, so that ManageFilterFlag follows the
    // raw bits.
    if (info.ManageFilter != info.OriginalManageFilter)
      info.UpdateManageFilter(info.OriginalManageFilter);
  }
}

void CardInfoManager::ResetCardFilterToOriginal() {
  for (CardInfo& info : m_Infos) {
    if (info.CardFilter != info.OriginalCardFilter) info.UpdateCardFilter(info.OriginalCardFilter);
  }
}
