/*
 * Applies a blended scale to the object's transform, unclamped, so a factor beyond 1 overshoots
 * the target.
 */
#include "engine/ui/TweenScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UITable.h"

engine::Vector3 TweenScale::value() const {
  return transform().localScale();
}

void TweenScale::set_value(const engine::Vector3& v) {
  transform().set_localScale(v);
  if (updateTable) {
    // Asked on every write, so the table is told at each step of the tween and not just at its
    // end.
    if (auto* table = gameObject().GetComponentInParent<UITable>()) table->set_repositionNow(true);
  }
}

void TweenScale::OnUpdate(float factor, bool) {
  set_value(engine::Vector3::LerpUnclamped(from, to, factor));
}

TweenScale& TweenScale::Begin(engine::GameObject& object, float duration,
                              const engine::Vector3& target) {
  TweenScale& t = Prepare<TweenScale>(object, duration);
  t.from = t.value();
  t.to = target;
  t.JumpIfInstant();
  return t;
}
