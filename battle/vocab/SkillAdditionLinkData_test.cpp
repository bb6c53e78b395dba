#include "battle/vocab/SkillAdditionLinkData.h"

#include <gtest/gtest.h>

#include "net/messages/CS_SkillAdditionValueData.h"

namespace {

CS_SkillAdditionContainer Node(int id, int parent, int action,
                               std::vector<std::pair<int, float>> values = {}) {
  CS_SkillAdditionContainer node;
  node.unique_idn = id;
  node.skill_idn = 1000 + id;
  node.parent_unique_idn = parent;
  node.parent_action_idx = static_cast<std::uint8_t>(action);
  if (!values.empty()) {
    node.action_value_list.emplace();
    for (auto [idx, v] : values) {
      CS_SkillAdditionValueData& d = node.action_value_list->emplace_back();
      d.value_idx = static_cast<std::uint8_t>(idx);
      d.value = v;
    }
  }
  return node;
}

TEST(SkillAdditionLinkDataTest, BuildsTheTreeUnderTheRoot) {
  const std::vector<CS_SkillAdditionContainer> all = {
      Node(1, 0, 0, {{1, 12.5f}}),
      Node(2, 1, 2, {{1, 40}}),
      Node(3, 2, 1),
      Node(4, 9, 1),
  };
  SkillAdditionLinkData link(all[0], all);
  EXPECT_EQ(link.FindActionValue(1), 12.5f);
  EXPECT_EQ(link.FindActionValue(2), std::nullopt);
  const SkillAdditionLinkData* child = link.FindChild(2);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->top_data.skill_idn, 1002);
  EXPECT_EQ(child->FindActionValue(1), 40.0f);
  ASSERT_NE(child->FindChild(1), nullptr);
  EXPECT_EQ(child->FindChild(1)->top_data.unique_idn, 3);
  EXPECT_EQ(link.FindChild(1), nullptr);
  EXPECT_EQ(link.Children().size(), 1u);  // node 4 hangs under a node that is not in the list
}

TEST(SkillAdditionLinkDataTest, ACycleInTheListEnds) {
  // 1 -> 2 -> 1 again: the second visit of 1 is not taken.
  const std::vector<CS_SkillAdditionContainer> all = {Node(1, 2, 0), Node(2, 1, 1)};
  SkillAdditionLinkData link(all[0], all);
  ASSERT_EQ(link.Children().size(), 1u);
  EXPECT_TRUE(link.Children()[0].Children().empty());
}

TEST(SkillAdditionLinkDataTest, EnabledOnceTheUpgradeReachesTheSlot) {
  const std::vector<CS_SkillAdditionContainer> all = {Node(1, 0, 0)};
  SkillAdditionLinkData link(all[0], all);
  link.NeedEnchant = 5;
  for (auto [current, enabled] : {std::pair{4, false}, {5, true}, {9, true}}) {
    link.CurrentEnchant = current;
    EXPECT_EQ(link.IsEnabled(), enabled) << current;
  }
}

}  // namespace
