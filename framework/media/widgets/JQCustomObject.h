#pragma once
// JQCustomObject: the base of scene components that hand the JQ engine a set of widgets; the base
// has none.
#include <vector>

#include "engine/core/Behaviour.h"

class UIWidget;

class JQCustomObject : public engine::Behaviour {
  ENGINE_COMPONENT(JQCustomObject, engine::Behaviour)

 public:
  virtual std::vector<UIWidget*> CollectWidgets() { return {}; }
};
