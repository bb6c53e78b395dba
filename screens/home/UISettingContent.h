#pragma once
// UISettingContent: the panel of one settings tab. The popup sets it up when it opens, shows and
// hides it with its tab, asks it to store its choices when it closes (DoSave) and releases it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"

class POPUP_Setting;

class UISettingContent : public engine::Behaviour {
  ENGINE_COMPONENT(UISettingContent, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Content;
  ENGINE_OPTIONAL_REFS(m_Content, mPopup)

  virtual void Init(POPUP_Setting* popup);
  virtual void UnInit() {}
  virtual void Show(bool show) {
    if (m_Content) m_Content->set_alpha(show ? 1.0f : 0.0f);
  }
  // Stores the panel's choices; the answer is unused by the popup.
  virtual bool DoSave() { return false; }

 protected:
  engine::Ref<POPUP_Setting> mPopup;
};
