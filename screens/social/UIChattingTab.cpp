/*
 * Turns a press, the passing frames and the click into calls on the chat window. A hold that the
 * window accepts swallows the click that follows it; a refused hold stops the timing, so the click
 * still counts.
 */
#include "screens/social/UIChattingTab.h"

#include "engine/time/Time.h"
#include "screens/social/UI_Chatting.h"

void UIChattingTab::Init(UI_Chatting& owner, int index) {
  mUIChatting = &owner;
  mTabIndex = index;
}

void UIChattingTab::OnClick() {
  // The hold that opened the tab panel is not a touch as well.
  if (mHeld) {
    mHeld = false;
    return;
  }
  if (mUIChatting) mUIChatting->OnTabClicked(mTabIndex);
}

void UIChattingTab::OnPress(bool pressed) {
  mPressed = pressed;
  mPressTime = 0.0f;
  if (pressed) mHeld = false;
}

void UIChattingTab::Update() {
  if (!mPressed || mHeld) return;
  mPressTime += engine::Time::unscaledDeltaTime();
  if (mPressTime < TAB_NAME_CHANGE_PUSH_SECONDS) return;
  mHeld = mUIChatting && mUIChatting->OnTabHeld(mTabIndex);
  if (!mHeld) mPressed = false;
}
