#include "battle/vocab/SkillAdditionLinkData.h"

#include <algorithm>

#include "net/messages/CS_SkillAdditionValueData.h"

SkillAdditionLinkData::SkillAdditionLinkData(const CS_SkillAdditionContainer& root,
                                             const std::vector<CS_SkillAdditionContainer>& all)
    : top_data(root) {
  std::vector<int> visited{root.unique_idn};
  AddChildren(all, visited);
}

SkillAdditionLinkData::SkillAdditionLinkData(const CS_SkillAdditionContainer& node,
                                             const std::vector<CS_SkillAdditionContainer>& all,
                                             std::vector<int>& visited)
    : top_data(node) {
  AddChildren(all, visited);
}

void SkillAdditionLinkData::AddChildren(const std::vector<CS_SkillAdditionContainer>& all,
                                        std::vector<int>& visited) {
  for (const CS_SkillAdditionContainer& node : all) {
    if (node.parent_unique_idn != top_data.unique_idn) continue;
    if (std::find(visited.begin(), visited.end(), node.unique_idn) != visited.end()) continue;
    visited.push_back(node.unique_idn);
    children_.push_back(SkillAdditionLinkData(node, all, visited));
  }
}

std::optional<float> SkillAdditionLinkData::FindActionValue(int action_index) const {
  if (const CS_SkillAdditionValueData* v = top_data.FindActionValue(action_index)) return v->value;
  return std::nullopt;
}

std::optional<float> SkillAdditionLinkData::FindConditionProb(int action_index) const {
  if (const CS_SkillAdditionValueData* v = top_data.FindConditionProb(action_index))
    return v->value;
  return std::nullopt;
}

const SkillAdditionLinkData* SkillAdditionLinkData::FindChild(int action_index) const {
  for (const SkillAdditionLinkData& child : children_) {
    if (child.top_data.parent_action_idx == action_index) return &child;
  }
  return nullptr;
}
