#pragma once
// UICostButton: a button that shows what pressing it costs: the reward's icon and "-count" (red
// when the player holds fewer), or its free face when nothing is due.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/CS_PriorityRequireItemData.h"
#include "net/messages/CS_RewardData.h"
#include "ui/UIIcon.h"

class UICostButton : public engine::Behaviour {
  ENGINE_COMPONENT(UICostButton, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  engine::Ref<UIWidget> m_FreeRoot;
  engine::Ref<UITable> m_FreeRootTable;
  engine::Ref<UIWidget> m_CostRoot;
  engine::Ref<UITable> m_CostRootTable;
  engine::Ref<UITable> m_CostTable;
  engine::Ref<UIIcon> m_CostIcon;
  engine::Ref<UILabel> m_CostText;

  ENGINE_REFS(m_Root, m_FreeRoot, m_CostRoot, m_CostTable, m_CostIcon, m_CostText)
  ENGINE_OPTIONAL_REFS(m_FreeRootTable, m_CostRootTable)

  // None: free. The same record as the last one changes nothing (after the first call).
  void Setup(const CS_RewardData* cost);
  // The first requirement the player can pay for that play count.
  void Setup(const std::vector<CS_PriorityRequireItemData>& requirements, int playCount);

 private:
  std::optional<CS_RewardData> mLastUpdate;
  bool is_begin = true;
};
