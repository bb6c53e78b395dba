#pragma once
// TooltipInstance: a fixed help text on any touchable widget: a tap shows the text of its key as a
// help tooltip at the touch.
#include <string>

#include "engine/core/Behaviour.h"

class TooltipInstance : public engine::Behaviour {
  ENGINE_COMPONENT(TooltipInstance, engine::Behaviour)

 public:
  std::string m_TooltipKey;
  ENGINE_METHODS(OnClick)

  void OnClick();
};
