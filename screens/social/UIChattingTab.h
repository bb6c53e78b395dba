#pragma once
// UIChattingTab: one tab button of the chat window, by its place in the tab grid. A touch selects
// it (or, touched again, opens the channel or tab panel); with double touches turned off, holding
// a later tab for TAB_NAME_CHANGE_PUSH_SECONDS opens the tab panel.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"

class UI_Chatting;

class UIChattingTab : public engine::Behaviour {
  ENGINE_COMPONENT(UIChattingTab, engine::Behaviour)

 public:
  static constexpr float TAB_NAME_CHANGE_PUSH_SECONDS = 0.5f;

  engine::Ref<UILabel> m_Label;
  engine::Ref<UISpriteMulti> m_Sprite;
  ENGINE_REFS(m_Label, m_Sprite)
  ENGINE_OPTIONAL_REFS(mUIChatting)
  ENGINE_METHODS(OnClick, OnPress)

  void Init(UI_Chatting& owner, int index);
  int TabIndex() const { return mTabIndex; }
  void OnClick();
  void OnPress(bool pressed);

 protected:
  void Update() override;

 private:
  engine::Ref<UI_Chatting> mUIChatting;
  int mTabIndex = 0;
  bool mPressed = false;
  bool mHeld = false;
  float mPressTime = 0.0f;
};
