#pragma once
// Tooltip_CardList: a marker component some tooltip templates carry; it holds nothing and does
// nothing.
#include "engine/core/Behaviour.h"

class Tooltip_CardList : public engine::Behaviour {
  ENGINE_COMPONENT(Tooltip_CardList, engine::Behaviour)
};
