#pragma once
// The result screens' clips: a panel or popup plays its clip forward and goes on when it ends; a
// template without the clip goes on at once, so that a screen never waits for a clip it lacks.
#include <functional>
#include <string>

#include "engine/anim/Animation.h"

namespace result_animation {

inline void PlayOrFinish(engine::Animation* animation, const std::function<void()>& finished) {
  if (animation != nullptr && animation->clip() != nullptr &&
      animation->Play(std::string(animation->clip()->name()), finished)) {
    return;
  }
  if (finished) finished();
}

// The length of the default clip in seconds, 0 without one.
inline float ClipLength(const engine::Animation* animation) {
  return animation != nullptr && animation->clip() != nullptr ? animation->clip()->length() : 0.0f;
}

}  // namespace result_animation
