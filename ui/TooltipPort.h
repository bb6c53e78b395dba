#pragma once
// TooltipPort: what popups and the application shell ask of the tooltip manager. The scene's
// TooltipManager answers while it exists; without it there is no tooltip to close or show.
#include <string_view>

#include "framework/core/ServicePort.h"

class TooltipPort : public ServicePort<TooltipPort> {
 public:
  // Makes the tooltip layers (once the native side is ready).
  virtual void Init() {}
  // Closes every open tooltip.
  virtual void Close() {}
  // The help tooltip with that text, at the automatic position.
  virtual void ShowHelpTooltip(std::string_view /*text*/) {}
};
