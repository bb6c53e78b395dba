/*
 * Fills the layer's profile frame with the stored name, or refuses the request.
 */
#include "ui/TooltipProfileProperty.h"

#include "ui/PlayerPort.h"
#include "ui/Tooltip.h"
#include "ui/Tooltip_Profile.h"

bool TooltipProfileProperty::CreateTooltip(Tooltip& tooltip) {
  Tooltip_Profile* frame = tooltip.FindTooltip<Tooltip_Profile>();
  // Stored before the checks, so Unset can clear the frame even after a refusal.
  mTooltipFrame = frame;
  if (frame == nullptr || mNickName.empty() || !PlayerPort::Get().ProfileAvailable()) return false;
  if (frame->m_NickName) frame->m_NickName->set_text(mNickName);
  return true;
}

void TooltipProfileProperty::Unset() {
  mNickName.clear();
  TooltipProperty::Unset();
}
