/*
 * Declares the popup and its row, which work as a pair: the popup hands itself to a row through
 * Init, and the row sends its nickname back through UnBlock.
 */
#pragma once
// POPUP_ChatBlockUser: the nicknames the chat hides, each with its unblock button; the list follows
// the block answers as they are applied.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"
#include "ui/UIDraggablePanel2.h"

class POPUP_ChatBlockUser;

class UIChatBlockContents : public engine::Behaviour {
  ENGINE_COMPONENT(UIChatBlockContents, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_NickName;
  ENGINE_REFS(m_NickName)
  ENGINE_OPTIONAL_REFS(mPopup)
  ENGINE_METHODS(OnClickUnBlock)

  void Init(POPUP_ChatBlockUser& popup) { mPopup = &popup; }
  void Setup(const std::string& nickname) { m_NickName->set_text(nickname); }
  void OnClickUnBlock();

 private:
  // Empty until Init runs on the row, which is why it is an optional ref and why the click handler
  // tests it.
  engine::Ref<POPUP_ChatBlockUser> mPopup;
};

class POPUP_ChatBlockUser : public PopupBase {
  ENGINE_COMPONENT(POPUP_ChatBlockUser, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_ChatBlockUser";

  engine::Ref<UIDraggablePanel2> m_Scroll;
  engine::Ref<UILabel> m_Description;
  ENGINE_REFS(m_Scroll, m_Description)

  static void OpenPopup();

  void Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) override;
  void UnInit() override;
  void HandleBackKeyClicked() override { Close(); }
  void UnBlock(const std::string& nickname);
  // Call this after the blocked list changes, as it is what passes the new row count to the
  // scroll.
  void Refresh();
};

void RegisterPOPUP_ChatBlockUserTemplate();
