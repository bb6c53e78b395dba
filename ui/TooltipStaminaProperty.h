#pragma once
// TooltipStaminaProperty: the stamina frame (Tooltip_Stamina), shown as its template holds it.
#include "ui/TooltipProperty.h"

class TooltipStaminaProperty : public TooltipProperty {
 public:
  bool CreateTooltip(Tooltip& tooltip) override;
};
