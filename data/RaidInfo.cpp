#include "data/RaidInfo.h"

#include <algorithm>

#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void RaidInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  ID = XMLUtil::ParseAttribute(node, "ID", "");
  ContentType = XMLUtil::ParseAttribute(node, "ContentType", eRAID_CONTENT_TYPE::None);
  ListOrder = XMLUtil::ParseAttribute<int>(node, "ListOrder", 0);
  RaidGroupList.clear();
  LoadAppend(node);
}

void RaidInfo::LoadAppend(KVL::XmlSelector& node) {
  const int number = XMLUtil::ParseAttribute<int>(node, "StageGroup", 0);
  auto group = std::find_if(RaidGroupList.begin(), RaidGroupList.end(),
                            [&](const RaidGroupInfo& g) { return g.StageGroup == number; });
  if (group == RaidGroupList.end())
    group = RaidGroupList.insert(RaidGroupList.end(), RaidGroupInfo{number, {}});
  const int stage = XMLUtil::ParseAttribute<int>(node, "Stage", 0);
  const int step = XMLUtil::ParseAttribute<int>(node, "Step", 0);
  if (stage <= 0 || step <= 0) return;
  const auto known = std::find_if(group->RaidStageList.begin(), group->RaidStageList.end(),
                                  [&](const RaidStageInfo& s) { return s.Stage == stage; });
  if (known != group->RaidStageList.end()) {
    known->AddStep(step, node);
  } else {
    group->RaidStageList.emplace_back(node);
  }
}

std::vector<const RaidStageInfo*> RaidInfo::RaidStageList() const {
  std::vector<const RaidStageInfo*> stages;
  for (const RaidGroupInfo& group : RaidGroupList) {
    for (const RaidStageInfo& stage : group.RaidStageList) stages.push_back(&stage);
  }
  return stages;
}

const RaidStageInfo* RaidInfo::GetStage(int stage) const {
  for (const RaidGroupInfo& group : RaidGroupList) {
    for (const RaidStageInfo& info : group.RaidStageList) {
      if (info.Stage == stage) return &info;
    }
  }
  return nullptr;
}

const RaidGroupInfo* RaidInfo::GetGroup(int index) const {
  return index >= 0 && index < GetGroupCount() ? &RaidGroupList[static_cast<size_t>(index)]
                                               : nullptr;
}

const RaidGroupInfo* RaidInfo::GetGroupFromStage(int stage) const {
  for (const RaidGroupInfo& group : RaidGroupList) {
    for (const RaidStageInfo& info : group.RaidStageList) {
      if (info.Stage == stage) return &group;
    }
  }
  return nullptr;
}

bool RaidInfo::IsAvailableRaid(int account_level) const {
  for (const RaidGroupInfo& group : RaidGroupList) {
    for (const RaidStageInfo& info : group.RaidStageList) {
      if (info.ReqLevel <= account_level) return true;
    }
  }
  return false;
}
