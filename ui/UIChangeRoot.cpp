/*
 * Stretches the touch area over the screen, matches its collider to the widget, and reports
 * touches as 0.
 */
#include "ui/UIChangeRoot.h"

#include "ui/UIChangeCover.h"

void UIChangeRoot::Awake() {
  mWidget = GetComponent<UIWidget>();
  mStrech = GetComponent<UIStretch>();
}

void UIChangeRoot::Start() {
  if (mStrech) {
    mStrech->style = UIStretch::Style::Both;
    mStrech->runOnlyOnce = true;
    mStrech->relativeSize = {1.0f, 1.0f};
    mStrech->initialSize = {1.0f, 1.0f};
    mStrech->borderPadding = engine::Vector2::zero;
  }
  if (mWidget) {
    // The collider then follows later size changes as well; the call below fits it at once.
    mWidget->autoResizeBoxCollider = true;
    mWidget->ResizeCollider();
  }
}

void UIChangeRoot::OnClick() {
  if (mChangeCover) mChangeCover->OnClickedChange(0);
}
