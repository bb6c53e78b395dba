#include "ui/UIPressingCallback.h"

#include "engine/time/Time.h"

void UIPressingCallback::OnPress(bool pressed) {
  mIsPress = pressed;
  mPressTime = 0.0f;
}

void UIPressingCallback::Update() {
  if (!mIsPress) return;
  mPressTime += engine::Time::unscaledDeltaTime();
  if (mPressTime <= mCallbackTime) return;
  mIsPress = false;
  EventDelegate::Execute(onPressing);
}
