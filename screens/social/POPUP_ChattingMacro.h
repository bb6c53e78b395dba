#pragma once
// The chat macros: short phrases stored per account and sent with one touch as battle lines.
//   POPUP_ChattingMacro        beside the chat button (or a battle's chat icon): the stored
//                              macros up to the configuration's count, and an add row while there
//                              is room; its gear opens the editor
//   POPUP_ChattingMacroEditor  one row per macro place, to write, edit or delete it
//   POPUP_ChattingMacroMessage the one-field popup that edits a phrase
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/WQX_ComponentPool.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"

class POPUP_ChattingMacro;
class POPUP_ChattingMacroEditor;

class PopupChattingMacroProperty : public PopupProperty {
 public:
  engine::Ref<UIWidget> m_TargetWidget;
  bool m_IsBattleMode = false;
  float m_AdjustMacroButtonSpace = 0.0f;
};

class PopupChattingMacroMessage : public PopupProperty {
 public:
  std::string m_MacroMessage;
  int m_MacroIndex = 0;
};

// A row of the macro popup: a macro with its send button, or the add row.
class UIPoupChattingMacroContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPoupChattingMacroContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_MessageWidget;
  engine::Ref<UILabel> m_Message;
  engine::Ref<engine::GameObject> m_AddButton;
  engine::Ref<engine::GameObject> m_SendButton;
  engine::Ref<UISprite> m_IndexSprite;
  ENGINE_REFS(m_MessageWidget, m_Message, m_AddButton, m_SendButton, m_IndexSprite)
  ENGINE_OPTIONAL_REFS(mPopup)
  ENGINE_METHODS(OnClickSend, OnClickAdd, OnPressing)

  void Init(POPUP_ChattingMacro& popup) { mPopup = &popup; }
  void SetupMacro(int index, const std::string& text);
  void SetupAdd();
  bool IsAdd() const { return mIsAdd; }
  int MacroIndex() const { return mMacroIndex; }
  void OnClickSend();
  void OnClickAdd();
  void OnPressing();

 private:
  engine::Ref<POPUP_ChattingMacro> mPopup;
  bool mIsAdd = false;
  int mMacroIndex = 0;
  std::string mMacroMessage;
};

class POPUP_ChattingMacro : public PopupBase {
  ENGINE_COMPONENT(POPUP_ChattingMacro, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_ChattingMacro";

  engine::Ref<engine::GameObject> m_Button;
  engine::Ref<engine::GameObject> m_Disabled;
  std::vector<engine::Ref<UITweener>> m_GearTweens;
  engine::Ref<UIPoupChattingMacroContent> m_RowTemplate;
  engine::Ref<UIWidget> m_ButtonWidget;
  engine::Ref<UIGrid> m_Grid;
  ENGINE_REFS(m_Button, m_Disabled, m_RowTemplate, m_ButtonWidget, m_Grid)
  ENGINE_OPTIONAL_REFS(m_GearTweens, mRows)
  ENGINE_METHODS(OnClickGear)

  static void OpenPopup(UIWidget* target, bool battle_mode, float spacing,
                        delegatePopupCallback closed);
  // The macro popup at a scene object's widget (the chat button, a battle's chat icon).
  static void OpenPopupAt(engine::GameObject& target, bool battle_mode, float spacing);
  // The index a new macro takes: 1, or one past each stored index it meets, in order.
  static int NextMacroIndex();

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void HandleBackKeyClicked() override { Close(); }
  void Refresh();
  void SendMacro(int index);
  void EditMacro(int index, const std::string& text);
  void OnClickGear();
  const std::vector<engine::Ref<UIPoupChattingMacroContent>>& Rows() const { return mRows; }

 private:
  std::optional<WQX_ComponentPool<UIPoupChattingMacroContent>> mPool;
  std::vector<engine::Ref<UIPoupChattingMacroContent>> mRows;
};

class UIPopupChattingMacroEditorContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupChattingMacroEditorContent, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_IndexIcon;
  engine::Ref<UILabel> m_Text;
  engine::Ref<UISpriteMulti> m_Button;
  engine::Ref<UILabel> m_ButtonLabel;
  ENGINE_REFS(m_IndexIcon, m_Text, m_Button, m_ButtonLabel)
  ENGINE_OPTIONAL_REFS(mEditor)
  ENGINE_METHODS(OnClickEdit)

  void Init(POPUP_ChattingMacroEditor& editor) { mEditor = &editor; }
  void Setup(int macro_index);
  int MacroIndex() const { return mMacroIndex; }
  void OnClickEdit();

 private:
  engine::Ref<POPUP_ChattingMacroEditor> mEditor;
  int mMacroIndex = 0;
};

class POPUP_ChattingMacroEditor : public PopupBase {
  ENGINE_COMPONENT(POPUP_ChattingMacroEditor, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_ChattingMacroEditor";

  engine::Ref<UIDraggablePanel2> m_Scroll;
  ENGINE_REFS(m_Scroll)

  static void OpenPopup(delegatePopupCallback closed);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void HandleBackKeyClicked() override { Close(); }
  void Edit(int macro_index);
  void Refresh();
};

class POPUP_ChattingMacroMessage : public PopupBase {
  ENGINE_COMPONENT(POPUP_ChattingMacroMessage, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_ChattingMacroMessage";

  engine::Ref<UIInput> m_Input;
  engine::Ref<UILabel> m_Description;
  ENGINE_REFS(m_Input, m_Description)
  ENGINE_METHODS(OnClickOK)

  // On OK the callback gets button 1 with (index, text).
  static void OpenPopup(int macro_index, const std::string& macro_message,
                        delegatePopupCallback callback);

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void HandleBackKeyClicked() override { Close(); }
  void OnClickOK();

 private:
  int mMacroIndex = 0;
};

void RegisterChattingMacroTemplates();
