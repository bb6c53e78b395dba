/*
 * Turns a tween factor into a whole-number widget width and, on request, asks the table above for
 * a new layout.
 */
#include "engine/ui/TweenWidth.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIWidget.h"

int TweenWidth::value() const {
  auto* w = GetComponent<UIWidget>();
  return w != nullptr ? w->width() : 0;
}

void TweenWidth::set_value(int v) {
  if (auto* w = GetComponent<UIWidget>()) w->set_width(v);
  if (updateTable) {
    if (auto* table = gameObject().GetComponentInParent<UITable>()) table->set_repositionNow(true);
  }
}

void TweenWidth::OnUpdate(float factor, bool) {
  // The two weights add up to 1, and rounding comes last: from 100 to 50 at factor 0.3 gives 70 +
  // 15 = 85.
  set_value(engine::Mathf::RoundToInt(static_cast<float>(from) * (1.0f - factor) +
                                      static_cast<float>(to) * factor));
}

TweenWidth& TweenWidth::Begin(engine::GameObject& object, float duration, int target) {
  TweenWidth& t = Prepare<TweenWidth>(object, duration);
  t.from = t.value();
  t.to = target;
  t.JumpIfInstant();
  return t;
}
