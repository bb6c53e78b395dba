#pragma once
// UIChattingTabModify: the panel beside a chat tab that renames or deletes it. It opens at the tab
// (below a tab in the upper half of the screen, above one in the lower half) and closes on a touch
// outside it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

class UI_Chatting;

class UIChattingTabModify : public engine::Behaviour {
  ENGINE_COMPONENT(UIChattingTabModify, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_Frame;
  engine::Ref<UIWidget> m_Background;
  engine::Ref<UILabel> m_Name;
  engine::Vector2 m_AddedPosition{20.0f, 10.0f};
  ENGINE_REFS(m_Frame, m_Background, m_Name)
  ENGINE_OPTIONAL_REFS(mUIChatting)
  ENGINE_METHODS(OnClickRename, OnClickDelete, OnClickBackground)

  void Init(UI_Chatting& owner);
  void Open(int tab_index, const std::string& name, const engine::Vector3& tab_world);
  void Close();
  bool IsShow() const { return mShown; }
  int TabIndex() const { return mTabIndex; }
  void OnClickRename();
  void OnClickDelete();
  void OnClickBackground();

 private:
  engine::Ref<UI_Chatting> mUIChatting;
  bool mShown = false;
  int mTabIndex = -1;
};
