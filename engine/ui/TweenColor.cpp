/*
 * Blends the widget's colour between two ends; without a widget, reads give white and writes are
 * dropped.
 */
#include "engine/ui/TweenColor.h"

#include "engine/ui/UIWidget.h"

engine::Color TweenColor::value() const {
  auto* w = GetComponent<UIWidget>();
  return w != nullptr ? w->color() : engine::Color::white;
}

void TweenColor::set_value(const engine::Color& v) {
  if (auto* w = GetComponent<UIWidget>()) w->set_color(v);
}

void TweenColor::OnUpdate(float factor, bool) {
  // Unclamped, so a factor outside 0..1 carries the colour past its ends instead of stopping
  // there.
  set_value(engine::Color::LerpUnclamped(from, to, factor));
}

TweenColor& TweenColor::Begin(engine::GameObject& object, float duration,
                              const engine::Color& target) {
  TweenColor& t = Prepare<TweenColor>(object, duration);
  t.from = t.value();
  t.to = target;
  t.JumpIfInstant();
  return t;
}
