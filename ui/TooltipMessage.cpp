/*
 * Forwards each message by name if a target is set; the delegates run only when showing, with or
 * without a target.
 */
#include "ui/TooltipMessage.h"

void TooltipMessage::Tooltip_PreDraw() {
  if (m_TooltipObjectTarget) m_TooltipObjectTarget->SendMessage("Tooltip_PreDraw");
}

void TooltipMessage::Tooltip_Draw(bool show) {
  if (m_TooltipObjectTarget) m_TooltipObjectTarget->SendMessage("Tooltip_Draw", show);
  if (show && !onTooltip.empty()) EventDelegate::Execute(onTooltip);
}

void TooltipMessage::Tooltip_DrawAdvance(int type) {
  if (m_TooltipObjectTarget) m_TooltipObjectTarget->SendMessage("Tooltip_DrawAdvance", type);
}
