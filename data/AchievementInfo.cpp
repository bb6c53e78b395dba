/*
 * Builds an achievement from its table rows and answers questions about its steps. Load takes the
 * shared fields from the first row and hands the same row to LoadAppend, which later rows reach
 * directly. The look-ups then scan StepList, which LoadAppend keeps free of repeated step numbers.
 */
#include "data/AchievementInfo.h"

#include <algorithm>

#include "data/AchievementInfoManager.h"
#include "data/PlayerTablePort.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

AchievementStepInfo::AchievementStepInfo(const KVL::XmlSelector& node)
    : AchieveStep(XMLUtil::ParseAttribute<int>(node, "AchieveStep", 0)),
      Version(XMLUtil::ParseAttribute<int>(node, "Version", 1)),
      AchieveValue(XMLUtil::ParseAttribute<int>(node, "AchieveValue", 0)),
      IconID(XMLUtil::ParseAttribute(node, "IconID", "")),
      RewardType(XMLUtil::ParseAttribute(node, "RewardType", eREWARD_TYPE::None)),
      RewardValue(XMLUtil::ParseAttribute<int>(node, "RewardValue", 0)),
      RewardCount(XMLUtil::ParseAttribute<int>(node, "RewardCount", 1)) {}

// A first row without a usable step can still become valid once a later row adds one.
bool AchievementInfo::IsValid() const {
  return IDN > 0 && !StepList.empty() && AchieveGroup != eACHIEVE_GROUP_TYPE::None &&
         Category != eACHIEVEMENT_CATEGORY_TYPE::None;
}

void AchievementInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  AchieveGroup = XMLUtil::ParseAttribute(node, "AchieveGroup", eACHIEVE_GROUP_TYPE::None);
  Category = XMLUtil::ParseAttribute(node, "Category", eACHIEVEMENT_CATEGORY_TYPE::General);
  // Both text keys contain IDN, so it has to be read before them.
  NameKey = KVL::Format("{0}_Title_{1}", AchievementInfoManager::DATA_XML_ID, IDN);
  DescriptionKey = KVL::Format("{0}_Description_{1}", AchievementInfoManager::DATA_XML_ID, IDN);
  // Steps of an earlier load would otherwise block new rows with the same numbers.
  StepList.clear();
  LoadAppend(node);
}

void AchievementInfo::LoadAppend(KVL::XmlSelector& node) {
  AchievementStepInfo step(node);
  if (step.AchieveStep < 1) return;
  const bool taken =
      std::any_of(StepList.begin(), StepList.end(),
                  [&](const AchievementStepInfo& s) { return s.AchieveStep == step.AchieveStep; });
  if (!taken) StepList.push_back(std::move(step));
}

// Step numbers are unique in the list, so at most one entry can match and the version merely
// accepts or rejects it.
const AchievementStepInfo* AchievementInfo::GetStepInfo(int step, int version) const {
  for (const AchievementStepInfo& s : StepList) {
    if (s.AchieveStep == step && s.Version <= version) return &s;
  }
  return nullptr;
}

int AchievementInfo::GetLastStep() const {
  int last = 0;
  for (const AchievementStepInfo& s : StepList) last = std::max(last, s.AchieveStep);
  return last;
}

// The last step is chosen before its version is checked, with no fallback to a lower step: if step
// 3 has version 3, version 2 gives 0 even when step 2 counts.
int AchievementInfo::GetProgressMax(int achieve_data_version) const {
  const AchievementStepInfo* last = GetStepInfo(GetLastStep(), achieve_data_version);
  return last != nullptr ? last->AchieveValue : 0;
}

int AchievementInfo::GetProgressMax() const {
  return GetProgressMax(PlayerTablePort::Get().AchievementDataVersion());
}
