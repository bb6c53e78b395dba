/*
 * Sorts table rows into named groups and forwards image look-ups to the group found, with an empty
 * string when there is none.
 */
#include "data/ImagesInfoManager.h"

#include "kvl/data/XMLUtil.h"

void ImagesInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const std::string name = KVL::XMLUtil::ParseAttribute(row, "UIName", "");
  if (name.empty()) return;
  if (ImagesInfo* existing = GetInfoByStrKey(name)) {
    existing->LoadAppend(row);
    return;
  }
  // The counter is raised before use, so the first group gets 1; appended rows use up no number.
  NewInfo(++mUniqueId, name).Load(row);
}

std::string ImagesInfoManager::GetImage(std::string_view uiname) const {
  const ImagesInfo* info = GetInfoByStrKey(uiname);
  return info != nullptr ? info->GetImage() : std::string();
}

std::string ImagesInfoManager::GetImage(std::string_view uiname, std::string_view id) const {
  const ImagesInfo* info = GetInfoByStrKey(uiname);
  return info != nullptr ? info->GetImage(id) : std::string();
}
