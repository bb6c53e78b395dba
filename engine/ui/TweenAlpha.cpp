/*
 * Writes a blended alpha to the object's rect on each tween step; without a rect, reads give 1 and
 * writes do nothing, so Begin still gets a start value.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/ui/UIRect.h"

float TweenAlpha::value() const {
  auto* rect = GetComponent<UIRect>();
  return rect != nullptr ? rect->alpha() : 1.0f;
}

void TweenAlpha::set_value(float v) {
  if (auto* rect = GetComponent<UIRect>()) rect->set_alpha(v);
}

void TweenAlpha::OnUpdate(float factor, bool) {
  set_value(from + (to - from) * factor);
}

TweenAlpha& TweenAlpha::Begin(engine::GameObject& object, float duration, float alpha) {
  TweenAlpha& t = Prepare<TweenAlpha>(object, duration);
  t.from = t.value();
  t.to = alpha;
  t.JumpIfInstant();
  return t;
}
