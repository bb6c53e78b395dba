/*
 * Turns a tween factor into a whole-number widget height and, on request, asks the table above for
 * a new layout.
 */
#include "engine/ui/TweenHeight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"

int TweenHeight::value() const {
  auto* w = GetComponent<UIWidget>();
  return w != nullptr ? w->height() : 0;
}

void TweenHeight::set_value(int v) {
  if (auto* w = GetComponent<UIWidget>()) w->set_height(v);
  if (updateTable) {
    if (auto* table = gameObject().GetComponentInParent<UITable>()) table->set_repositionNow(true);
  }
}

void TweenHeight::OnUpdate(float factor, bool) {
  // Blended in floats and rounded once at the end: from 100 to 200 at factor 0.25 gives 75 + 50 =
  // 125.
  set_value(engine::Mathf::RoundToInt(static_cast<float>(from) * (1.0f - factor) +
                                      static_cast<float>(to) * factor));
}

TweenHeight& TweenHeight::Begin(engine::GameObject& object, float duration, int target) {
  TweenHeight& t = Prepare<TweenHeight>(object, duration);
  t.from = t.value();
  t.to = target;
  t.JumpIfInstant();
  return t;
}
