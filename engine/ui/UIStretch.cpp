/*
 * Works out a target size from the container or the screen and writes it to the widget's
 * dimensions, or to the object's x and y scale when it has no widget. Start and Update both run
 * the same Stretch.
 */
#include "engine/ui/UIStretch.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

using engine::Vector2;
using engine::Vector3;

void UIStretch::Update() {
  Stretch();
  // A one-time stretch thus runs in Start and once more in the first update, then the component
  // turns itself off.
  if (runOnlyOnce) set_enabled(false);
}

void UIStretch::Stretch() {
  if (style == Style::None) return;
  Vector2 size;
  if (engine::GameObject* c = container.get()) {
    if (auto* w = c->GetComponent<UIWidget>()) {
      size = w->localSize();
    } else if (auto* p = c->GetComponent<UIPanel>()) {
      size = p->GetViewSize();
    }
  } else {
    UIRoot* root = gameObject().GetComponentInParent<UIRoot>();
    size = UIRoot::ScreenSizeInUnits(root);
  }
  float w = size.x * relativeSize.x - borderPadding.x * 2.0f;
  float h = size.y * relativeSize.y - borderPadding.y * 2.0f;
  auto* widget = GetComponent<UIWidget>();
  Vector2 current = widget != nullptr
                        ? widget->localSize()
                        : Vector2(transform().localScale().x, transform().localScale().y);
  // Starts from the current size so that Horizontal and Vertical leave the other axis as it is.
  Vector2 next = current;
  // Width over height; a zero height counts as square to avoid the division.
  float ratio = initialSize.y != 0.0f ? initialSize.x / initialSize.y : 1.0f;
  switch (style) {
    case Style::Horizontal:
      next.x = w;
      break;
    case Style::Vertical:
      next.y = h;
      break;
    case Style::Both:
      next = Vector2(w, h);
      break;
    case Style::BasedOnHeight:
      next = Vector2(h * ratio, h);
      break;
    case Style::FillKeepingRatio:
      // For w 200, h 100 and ratio 1, filling gives 200 by 200, which covers the area, and the fit
      // below gives 100 by 100, which stays inside it.
      next = w / h > ratio ? Vector2(w, w / ratio) : Vector2(h * ratio, h);
      break;
    case Style::FitInternalKeepingRatio:
      next = w / h > ratio ? Vector2(h * ratio, h) : Vector2(w, w / ratio);
      break;
    case Style::None:
      break;
  }
  if (widget != nullptr) {
    widget->SetDimensions(engine::Mathf::RoundToInt(next.x), engine::Mathf::RoundToInt(next.y));
  } else {
    Vector3 s = transform().localScale();
    transform().set_localScale(Vector3(next.x, next.y, s.z));
  }
}
