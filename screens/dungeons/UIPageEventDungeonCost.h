#pragma once
// UIPageEventDungeonCost: what entering an event dungeon costs: its paid game items, then its
// point cost with the point count. The items come from a pool made on the template; the table
// orders them by name, so the names put the paid items first in their order and the point last.
#include <memory>
#include <string>
#include <vector>

#include "data/LocalizeText.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "framework/core/WQX_ComponentPool.h"
#include "net/messages/CS_EventDungeonEntranceData.h"
#include "ui/UIRewardListItem.h"

class UIPageEventDungeonCost : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageEventDungeonCost, engine::Behaviour)

 public:
  engine::Ref<UITable> m_Table;
  engine::Ref<LocalizeText> m_CostName;
  engine::Ref<UIRewardListItem> m_CostItem;
  engine::Ref<UILabel> m_CostText;
  ENGINE_REFS(m_Table, m_CostName, m_CostItem, m_CostText)
  ENGINE_OPTIONAL_REFS(mCostRewardListItem)

  void Init();
  void Setup(const CS_EventDungeonEntranceData& entrance);
  // The template item itself shows one reward under the given name key.
  void Setup(const std::string& name_key, eREWARD_TYPE reward_type, int value, int count);
  void Clear();
  void UnInit();

  // The names of the items Setup makes, in the order it makes them: the point item (when the
  // dungeon costs points), then the paid items.
  static std::vector<std::string> ItemNames(const CS_EventDungeonEntranceData& entrance);
  const std::vector<engine::Ref<UIRewardListItem>>& Shown() const { return mCostRewardListItem; }

 private:
  UIRewardListItem* Take(const std::string& name);

  std::vector<engine::Ref<UIRewardListItem>> mCostRewardListItem;
  // Shared so that the component stays copyable; each copy makes its own in Init.
  std::shared_ptr<WQX_ComponentPool<UIRewardListItem>> mRewardPoolData;
};
