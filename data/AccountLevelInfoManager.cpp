#include "data/AccountLevelInfoManager.h"

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

void AccountLevelInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int level = KVL::XMLUtil::ParseAttribute<int>(row, "Level", 0);
  if (level == 0) {
    KVL::Log::WriteWarning("AccountLevelInfo invalid or already exists Level:{0}", level);
    return;
  }
  if (AccountLevelInfo* existing = GetInfoByIntKey(level)) {
    existing->LoadAppend(row);
    return;
  }
  NewInfo(level, "").Load(row);
}

const AccountLevelInfo* AccountLevelInfoManager::GetInfoByExp(int exp) const {
  for (const AccountLevelInfo& info : m_Infos) {
    if (info.Exp > exp) return &info;
  }
  return nullptr;
}

std::optional<std::vector<CS_ClientUnlockContent>> AccountLevelInfoManager::GetUnlockContentList()
    const {
  std::optional<std::vector<CS_ClientUnlockContent>> list;
  for (const AccountLevelInfo& info : m_Infos) {
    for (const AccountLevelInfo::ClientUnlockData& unlock : info.ClientUnlockContentList) {
      CS_ClientUnlockContent content;
      content.unlock_content = unlock.ContentName;
      content.unlocked_level = static_cast<uint8_t>(info.Level);
      content.show_unlocked_popup = unlock.ShowUnlockPopup;
      if (!list) list.emplace();
      list->push_back(std::move(content));
    }
  }
  return list;
}

const AccountLevelInfo* AccountLevelInfoManager::FindUnlocking(std::string_view contents) const {
  for (const AccountLevelInfo& info : m_Infos) {
    for (const AccountLevelInfo::ClientUnlockData& unlock : info.ClientUnlockContentList) {
      if (unlock.ContentName == contents) return &info;
    }
  }
  return nullptr;
}

int AccountLevelInfoManager::GetAllowContentLevel(std::string_view contents) const {
  const AccountLevelInfo* info = FindUnlocking(contents);
  return info != nullptr ? info->Level : -1;
}

bool AccountLevelInfoManager::IsAllowContent(std::string_view contents, int account_level) const {
  const AccountLevelInfo* info = FindUnlocking(contents);
  return info != nullptr && account_level >= info->Level;
}
