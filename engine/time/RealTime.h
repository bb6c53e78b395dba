#pragma once
// engine::RealTime: the widget toolkit's own frame clock. While g_ignoreTimeScale is set (the
// default) its delta is the unscaled frame time, otherwise the scaled one.
#include "engine/time/Time.h"

namespace engine {

class RealTime {
 public:
  static inline bool g_ignoreTimeScale = true;

  static float deltaTime() {
    return g_ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  }
  static float time() { return Time::realtimeSinceStartup(); }
};

}  // namespace engine
