/*
 * Fills the item table row by row and answers lookups on it by item number. Configuration updates
 * then change deletion times on the loaded items, and a reset takes them back. Unknown numbers
 * yield false, 0 or no change instead of an error.
 */
#include "data/GameItemInfoManager.h"

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void GameItemInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  if (idn == 0) {
    KVL::Log::WriteWarning("GameItem invalid IDN:{0}", idn);
    return;
  }
  // Looked up before NewInfo, so a repeated IDN never creates a second entry.
  if (GameItemInfo* existing = GetInfoByIntKey(idn)) {
    existing->LoadAppend(row);
    return;
  }
  NewInfo(idn, XMLUtil::ParseAttribute(row, "ID", "")).Load(row);
}

bool GameItemInfoManager::HasFunction(int item_idn, eGameItem_FunctionType func_type) const {
  const GameItemInfo* info = GetInfoByIntKey(item_idn);
  return info != nullptr && info->OptionFunction == func_type;
}

float GameItemInfoManager::GetBuffValue(int gameitem_idn, int count) const {
  return GetBuffValue(GetInfoByIntKey(gameitem_idn), count);
}

float GameItemInfoManager::GetBuffValue(const GameItemInfo* gameitem_info, int count) {
  if (gameitem_info == nullptr || count < 1) return 0;
  float total = 0;
  for (int i = 1; i <= count; ++i) {
    // With OptionValue 10 and OptionValueAdd 5, three items give 10 + 15 + 20 = 45. OptionMaxCount
    // doesn't limit the count here.
    total += gameitem_info->OptionValue + gameitem_info->OptionValueAdd * static_cast<float>(i - 1);
  }
  return total;
}

std::vector<int> GameItemInfoManager::GetDeletedItemIdns(KVL::DateTime time) const {
  std::vector<int> idns;
  for (const GameItemInfo& info : m_Infos) {
    if (info.DeleteTime <= time) idns.push_back(info.IDN);
  }
  return idns;
}

void GameItemInfoManager::UpdateItemInfo(const CS_GameConfig_GameItemUpdate* update_data) {
  if (update_data == nullptr) return;
  if (GameItemInfo* info = GetInfoByIntKey(update_data->idn)) info->UpdateInfo(update_data);
}

void GameItemInfoManager::ResetUpdateInfoToOriginal() {
  for (GameItemInfo& info : m_Infos) info.ResetUpdateInfoToOriginal();
}
