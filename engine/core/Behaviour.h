#pragma once
// engine::Behaviour: a component that can be switched off on its own. The enabled flag is distinct
// from the object's active state: a disabled behaviour on an active object gets no Update, but its
// tasks go on. enabled() is already false when OnDisable runs for a switch-off, and stays true when
// OnDisable runs because the object was deactivated.
#include "engine/core/Component.h"

namespace engine {

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void set_enabled(bool value);

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour&) = default;
  Behaviour& operator=(const Behaviour&) = default;
};

}  // namespace engine
