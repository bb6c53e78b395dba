/*
 * Answers which table row belongs to a build by scanning the rows in index order, so the first of
 * several rows for one build wins.
 */
#include "base/AppPropertyInfoManager.h"

#include "base/GlobalData.h"

AppPropertyInfo* AppPropertyInfoManager::FindAppProperty(ApplicationIdentifier identifier) const {
  for (int i = 0; i < Count(); ++i) {
    AppPropertyInfo* row = GetInfoByIndex(i);
    if (row->AppIdentifier == identifier) return row;
  }
  return nullptr;
}

AppPropertyInfo* AppPropertyInfoManager::CurrentAppProperty() const {
  return FindAppProperty(GlobalData::g_ApplicationIdentifier());
}

AppPropertyInfo* AppPropertyInfoManager::DefaultAppProperty() const {
  return FindAppProperty(ApplicationIdentifier::editor);
}

std::string AppPropertyInfoManager::DebugInfo() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) text += GetInfoByIndex(i)->DebugInfo() + "\n";
  return text;
}

void AppPropertyInfoManager::ParsingRow(KVL::XmlSelector& row) {
  // Incrementing before use makes the first key 1; PreLoadData returns the counter to 0 for each
  // load.
  NewInfo(++mUniqueIDN, "").Load(row);
}
