#pragma once
// TooltipMessage: relays the UI camera's tooltip messages of its object to a target object (whose
// components draw the tooltip), and runs its own delegates when a tooltip is to show.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventDelegate.h"

class TooltipMessage : public engine::Behaviour {
  ENGINE_COMPONENT(TooltipMessage, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_TooltipObjectTarget;
  std::vector<EventDelegate> onTooltip;

  ENGINE_OPTIONAL_REFS(m_TooltipObjectTarget, onTooltip)
  ENGINE_METHODS(Tooltip_PreDraw, Tooltip_Draw, Tooltip_DrawAdvance)

  void Tooltip_PreDraw();
  void Tooltip_Draw(bool show);
  // The message type as the UI camera numbers it (Show 0, DragHide 1, ReleaseHide 2).
  void Tooltip_DrawAdvance(int type);
};
