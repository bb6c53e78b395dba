/*
 * Accepts whenever the layer has a stamina frame, and writes nothing into it.
 */
#include "ui/TooltipStaminaProperty.h"

#include "ui/Tooltip.h"
#include "ui/Tooltip_Stamina.h"

bool TooltipStaminaProperty::CreateTooltip(Tooltip& tooltip) {
  Tooltip_Stamina* frame = tooltip.FindTooltip<Tooltip_Stamina>();
  mTooltipFrame = frame;
  return frame != nullptr;
}
