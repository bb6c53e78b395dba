#pragma once
// UIButtonAction: a button that, when clicked, opens a named popup (with a plain record) or loads a
// named page; the name comes from the template. An empty name does nothing.
#include <string>

#include "engine/core/Behaviour.h"

class UIButtonAction : public engine::Behaviour {
  ENGINE_COMPONENT(UIButtonAction, engine::Behaviour)

 public:
  enum class eActionType : int { None = 0, OpenPOPUP = 1, LoadPage = 2 };

  eActionType actionType = eActionType::None;
  std::string pageName;
  std::string popupName;

  ENGINE_METHODS(OnClick)

  void OnClick();
};
