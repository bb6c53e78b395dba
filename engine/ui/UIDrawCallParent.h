#pragma once
// UIDrawCallParent: a marker component without fields or behaviour; effects look for it on the
// objects their draw calls belong under.
#include "engine/core/Behaviour.h"

class UIDrawCallParent : public engine::Behaviour {
  ENGINE_COMPONENT(UIDrawCallParent, engine::Behaviour)
};
