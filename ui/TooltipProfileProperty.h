#pragma once
// TooltipProfileProperty: a single profile button over another player's name (Tooltip_Profile);
// refused without a name or while profiles are unavailable.
#include <string>

#include "ui/TooltipProperty.h"

class TooltipProfileProperty : public TooltipProperty {
 public:
  using TooltipProperty::Setup;
  void Setup(std::string nickname) { mNickName = std::move(nickname); }
  bool CreateTooltip(Tooltip& tooltip) override;
  void Unset() override;

  std::string mNickName;
};
