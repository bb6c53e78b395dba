#include "data/RaidInfoManager.h"

#include <algorithm>

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void RaidInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  const std::string id = XMLUtil::ParseAttribute(row, "ID", "");
  if (idn == 0 || id.empty()) {
    KVL::Log::WriteWarning("RaidInfo invalid or already exist IDN:{0} ID:{1}", idn, id);
    return;
  }
  if (RaidInfo* existing = GetInfoByIntKey(idn)) {
    existing->LoadAppend(row);
    return;
  }
  NewInfo(idn, id).Load(row);
}

const RaidStageInfo* RaidInfoManager::FindRaidStage(int raid_idn, int stage) const {
  const RaidInfo* info = GetInfoByIntKey(raid_idn);
  return info != nullptr ? info->GetStage(stage) : nullptr;
}

const RaidStepInfo* RaidInfoManager::FindRaidStep(int raid_idn, int stage, int step) const {
  const RaidStageInfo* info = FindRaidStage(raid_idn, stage);
  if (info == nullptr) return nullptr;
  for (const RaidStepInfo& s : info->RaidStepList) {
    if (s.Step == step) return &s;
  }
  return nullptr;
}

std::vector<int> RaidInfoManager::GetRaidIDNs(eRAID_CONTENT_TYPE content_type) const {
  std::vector<const RaidInfo*> raids;
  for (const RaidInfo& info : m_Infos) {
    if (info.ContentType == content_type) raids.push_back(&info);
  }
  std::stable_sort(raids.begin(), raids.end(), [](const RaidInfo* a, const RaidInfo* b) {
    return a->ListOrder < b->ListOrder;
  });
  std::vector<int> idns;
  for (const RaidInfo* info : raids) idns.push_back(info->IDN);
  return idns;
}
