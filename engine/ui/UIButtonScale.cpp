/*
 * Each hover or press message starts a scale tween towards a multiple of the target's resting
 * scale, which is read once on first use and kept, so a tween that interrupts another does not
 * build on a half-way size.
 */
#include "engine/ui/UIButtonScale.h"

#include "engine/ui/TweenScale.h"

engine::Transform* UIButtonScale::Target() {
  if (!tweenTarget) tweenTarget = &transform();
  if (!started_) {
    started_ = true;
    scale_ = tweenTarget->localScale();
  }
  return tweenTarget.get();
}

void UIButtonScale::Start() {
  Target();
}

void UIButtonScale::OnHover(bool isOver) {
  if (!isActiveAndEnabled() || !g_HoverEnable) return;
  hovered_ = isOver;
  engine::Transform* t = Target();
  TweenScale::Begin(t->gameObject(), duration,
                    isOver ? engine::Vector3::Scale(scale_, hover) : scale_)
      .method = UITweener::Method::EaseInOut;
}

void UIButtonScale::OnPress(bool isPressed) {
  if (!isActiveAndEnabled()) return;
  engine::Transform* t = Target();
  engine::Vector3 target =
      isPressed ? engine::Vector3::Scale(scale_, pressed)
                : (hovered_ && g_HoverEnable ? engine::Vector3::Scale(scale_, hover) : scale_);
  TweenScale::Begin(t->gameObject(), duration, target).method = UITweener::Method::EaseInOut;
}

// A tween cut short would leave the target part-way, so the resting scale is put back. Before the
// first Target() call scale_ is just the default one and must not be written.
void UIButtonScale::OnDisable() {
  if (started_ && tweenTarget) {
    if (auto* tween = tweenTarget->GetComponent<TweenScale>()) {
      tween->set_value(scale_);
      tween->set_enabled(false);
    }
  }
}
