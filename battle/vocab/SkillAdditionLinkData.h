#pragma once
// SkillAdditionLinkData: the value overrides that an equipment skill carries for its own actions
// and for the skills those actions link to. The server sends them as a flat list of nodes, each
// naming its parent node and the parent's action it extends; this is that list as a tree from its
// root.
//
//   SkillAdditionLinkData link(*skill.FindMainSkillAddition(), *skill.skill_addition_data);
//   link.CurrentEnchant = upgrade;  link.NeedEnchant = slot.NeedEnchant;
//   std::optional<float> v = link.FindActionValue(action_index);   // the action's fixed value
#include <optional>
#include <vector>

#include "net/messages/CS_SkillAdditionContainer.h"

class SkillAdditionLinkData {
 public:
  // A node reached twice (a list that names a node as its own ancestor) is taken once, so a bad
  // list still gives a finite tree.
  SkillAdditionLinkData(const CS_SkillAdditionContainer& root,
                        const std::vector<CS_SkillAdditionContainer>& all);

  CS_SkillAdditionContainer top_data;
  int CurrentEnchant = 0;
  int NeedEnchant = 0;

  // Whether the equipment's upgrade reaches the skill slot, so that the skill takes part.
  bool IsEnabled() const { return CurrentEnchant >= NeedEnchant; }
  // The value or probability that the link fixes for an action of the top skill.
  std::optional<float> FindActionValue(int action_index) const;
  std::optional<float> FindConditionProb(int action_index) const;
  // The link of the skill that action action_index of the top skill fires; null when none.
  const SkillAdditionLinkData* FindChild(int action_index) const;
  const std::vector<SkillAdditionLinkData>& Children() const { return children_; }

 private:
  SkillAdditionLinkData(const CS_SkillAdditionContainer& node,
                        const std::vector<CS_SkillAdditionContainer>& all,
                        std::vector<int>& visited);
  void AddChildren(const std::vector<CS_SkillAdditionContainer>& all, std::vector<int>& visited);

  std::vector<SkillAdditionLinkData> children_;
};
