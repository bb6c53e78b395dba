/*
 * Keeps a tab's look in step with its selected flag and hands clicks to the callback from Init. A
 * click doesn't change the selection here; that happens only through Selected.
 */
#include "ui/UITabButton.h"

#include "kvl/data/EnumNames.h"
#include "ui/SoundPort.h"

void UITabButton::Init(ClickedCallback clickedCallback) {
  mClickedCallback = std::move(clickedCallback);
  if (m_Body) m_Body->SetTabbuton(this);
  if (m_Alarm) m_Alarm->Init();
  // Forced, because the flag already starts as false and Selected would otherwise return before
  // setting the look.
  Selected(false, true);
}

void UITabButton::UnInit() {
  mClickedCallback = nullptr;
  if (m_Alarm) m_Alarm->UnInit();
}

void UITabButton::Selected(bool select, bool force) {
  if (mIsSelected == select && !force) return;
  mIsSelected = select;
  if (m_UseDepthChangeWhenSelection && m_DepthWidget) {
    m_DepthWidget->set_depth(select ? m_SelectedDepth : m_UnSelectedDepth);
  }
  if (m_Body) {
    if (select) {
      m_Body->Show();
    } else {
      m_Body->Hide();
    }
  }
  const int index = static_cast<int>(select ? BUTTON_ONOFF_INDEX::ON : BUTTON_ONOFF_INDEX::OFF);
  for (engine::Ref<UISpriteMulti>& frame : m_OnOffFrames) {
    if (frame) frame->set_activeIndex(index);
  }
  for (engine::Ref<UIWidget>& widget : m_AlphaWidgets) {
    if (widget) widget->set_alpha(select ? 1.0f : 0.0f);
  }
  if (m_Alarm) m_Alarm->StateUpdate();
  if (m_TabName)
    m_TabName->ApplyColorPreset(
        KVL::EnumText::ToString(select ? m_ActiveColorPreset : m_DeActiveColorPreset));
}

void UITabButton::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  OnTabButtonActive();
}

void UITabButton::OnTabButtonActive() {
  if (!mClickedCallback) return;
  // Calling a copy keeps the function alive if it leads to Init or UnInit, which replace or clear
  // the member.
  ClickedCallback callback = mClickedCallback;
  callback(*this);
}

void UITabButton::SetHidden(bool hidden) {
  // Only the frames' alpha changes; the selection, body and name stay as they are.
  for (engine::Ref<UISpriteMulti>& frame : m_OnOffFrames) {
    if (frame) frame->set_alpha(hidden ? 0.0f : 1.0f);
  }
}
