#pragma once
// The result screens' clips: a panel or popup plays its clip forward and goes on when it ends; a
// template without the clip goes on at once, so that a screen never waits for a clip it lacks.
#include <functional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIWidget.h"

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

// Fades a panel's buttons in over half a second on the toolkit's clock (a sped-up game clock does
// not hasten it) and then, while the panel lives, runs `then` on it: where the back key comes on.
template <class Panel, class Then>
void FadeInButtons(UIWidget& buttons, Panel& panel, Then then) {
  TweenAlpha& fade = TweenAlpha::Begin(buttons.gameObject(), 0.5f, 1.0f);
  EventDelegate::Add(
      fade.onFinished,
      [self = engine::Ref<Panel>(panel), then] {
        if (Panel* alive = self.get()) then(*alive);
      },
      true);
}

}  // namespace result_animation
