/*
 * Press and drag both end in FollowTouch, which turns the last touch position into a share of the
 * bar's length and hands it to set_value.
 */
#include "engine/ui/UISlider.h"

#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"

void UISlider::OnPress(bool pressed) {
  if (pressed) FollowTouch();
}

void UISlider::OnDrag(engine::Vector2 /*delta*/) {
  FollowTouch();
}

void UISlider::FollowTouch() {
  UIWidget* area = backgroundWidget ? backgroundWidget.get() : foregroundWidget.get();
  if (area == nullptr) return;
  const engine::Vector3 local =
      area->transform().InverseTransformPoint(UICamera::lastWorldPosition);
  const engine::Vector2 size = area->localSize();
  const engine::Vector2 pivot = area->pivotOffset();
  const bool vertical =
      fillDirection == FillDirection::BottomToTop || fillDirection == FillDirection::TopToBottom;
  const float extent = vertical ? size.y : size.x;
  if (extent <= 0.0f) return;
  // Local zero lies at the pivot, so the low edge is at -pivot * size: with a centred pivot and
  // width 200 it is -100, and a touch at local x -50 gives 50 / 200 = 0.25.
  const float from = vertical ? -pivot.y * size.y : -pivot.x * size.x;
  float share = ((vertical ? local.y : local.x) - from) / extent;
  if (fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom)
    share = 1.0f - share;
  set_value(share);
}
