/*
 * Tells a handler when an object enters or leaves a scroll view's clipped area. Init measures the
 * object, and drags on the watched object then trigger checks. After release, LateUpdate goes on
 * checking until the scroll view's momentum has died down.
 */
#include "engine/ui/WQYarrow_ClippingChecker.h"

#include <cmath>

#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

void WQYarrow_ClippingChecker::Awake() {
  if (engine::GameObject* watched = m_DraggableObject.get()) {
    UIEventListener& listener = UIEventListener::Get(*watched);
    engine::Ref<WQYarrow_ClippingChecker> self(this);
    // Chained after whatever the listener already calls.
    listener.onPress = [self, before = listener.onPress](engine::GameObject* g, bool pressed) {
      if (before) before(g, pressed);
      if (self) self->mPressed = pressed;
    };
    listener.onDrag = [self, before = listener.onDrag](engine::GameObject* g,
                                                       engine::Vector2 delta) {
      if (before) before(g, delta);
      if (self && self->mInit) {
        self->mMomentumCheck = true;
        self->Check(false);
      }
    };
  }
  mScrollView = m_ScrollView;
}

void WQYarrow_ClippingChecker::Init() {
  if (mInit || !mScrollView) return;
  UIPanel* panel = mScrollView->panel();
  if (panel == nullptr) return;
  // Measured once, in the panel's space, and reused by later checks. Init returns early while
  // mInit is set, so measuring again takes an Uninit first.
  mDesiredBounds = UIMath::CalculateRelativeWidgetBounds(panel->transform(), transform());
  mInit = true;
  mPressed = false;
  mMomentumCheck = false;
  // Silent, so the starting state is stored without calling the handler.
  Check(true);
}

void WQYarrow_ClippingChecker::Uninit() {
  mInit = false;
  mPressed = false;
  mMomentumCheck = false;
}

void WQYarrow_ClippingChecker::Check(bool silent) {
  if (!mEnableCheck || !mScrollView) return;
  UIPanel* panel = mScrollView->panel();
  if (panel == nullptr) return;
  engine::Vector3 offset =
      panel->CalculateConstrainOffset(mDesiredBounds.min(), mDesiredBounds.max());
  float size = m_ScrollVertical ? mDesiredBounds.size().y : mDesiredBounds.size().x;
  float away = std::abs(m_ScrollVertical ? offset.y : offset.x);
  CLIPPING_STATE next = mClippingState;
  // The object counts as outside once the offset along the scroll axis exceeds its own size. At
  // size 80, an offset of 80 is still inside and 81 is outside.
  if (size >= away) {
    if (mClippingState != CLIPPING_STATE::InClippingArea) next = CLIPPING_STATE::InClippingArea;
  } else if (mClippingState != CLIPPING_STATE::OutClippingArea) {
    next = CLIPPING_STATE::OutClippingArea;
  }
  if (next == mClippingState) return;
  // Stored before the handler runs, so a check made from within it compares with the new state.
  mClippingState = next;
  if (!silent && OnChangeClippingStateHandler) OnChangeClippingStateHandler(next);
}

void WQYarrow_ClippingChecker::OnEnable() {
  // Catches a change that happened while the component was disabled, and reports it.
  if (mInit) Check(false);
}

void WQYarrow_ClippingChecker::LateUpdate() {
  if (!mInit || mPressed || !mMomentumCheck) return;
  Check(false);
  // Cleared only after the check above, so the resting position is checked too. The next drag sets
  // it again.
  if (mScrollView && mScrollView->currentMomentum().sqrMagnitude() == 0.0f) mMomentumCheck = false;
}
