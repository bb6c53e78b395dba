/*
 * Moves an object between two points, reading and writing through one pair of accessors.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/core/Transform.h"

engine::Vector3 TweenPosition::value() const {
  return worldSpace ? transform().position() : transform().localPosition();
}

void TweenPosition::set_value(const engine::Vector3& v) {
  if (worldSpace) {
    transform().set_position(v);
  } else {
    transform().set_localPosition(v);
  }
}

void TweenPosition::OnUpdate(float factor, bool) {
  set_value(engine::Vector3::LerpUnclamped(from, to, factor));
}

TweenPosition& TweenPosition::Begin(engine::GameObject& object, float duration,
                                    const engine::Vector3& target) {
  TweenPosition& t = Prepare<TweenPosition>(object, duration);
  // Read in the space worldSpace selects at this moment; target must be in that same space, and
  // changing worldSpace later leaves from in the old one.
  t.from = t.value();
  t.to = target;
  t.JumpIfInstant();
  return t;
}
