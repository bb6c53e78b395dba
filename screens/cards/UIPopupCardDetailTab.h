#pragma once
// The card detail popup's tabs and the base of their bodies. Selecting a tab shows its body (which
// refreshes); deselecting hides it. A body starts hidden.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

class POPUP_CardDetail;

class UIPopupCardDetailBodyBase : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailBodyBase, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_BaseWidget;
  ENGINE_OPTIONAL_REFS(m_BaseWidget)

  virtual void Init(POPUP_CardDetail& popup);
  virtual void UnInit() {}
  virtual void Show();
  virtual void Hide();
  virtual void Refresh() {}
  bool IsShown() const { return m_BaseWidget && m_BaseWidget->alpha() > 0.0f; }

 protected:
  POPUP_CardDetail* Popup() const { return mPopupDetail; }

 private:
  // The popup owns its bodies: the pointer never outlives it.
  POPUP_CardDetail* mPopupDetail = nullptr;
};

class UIPopupCardDetailTab : public engine::Behaviour {
  ENGINE_COMPONENT(UIPopupCardDetailTab, engine::Behaviour)

 public:
  engine::Ref<UISprite> m_Button;
  engine::Ref<UILabel> m_Label;
  engine::Ref<UIPopupCardDetailBodyBase> m_Body;
  bool m_DefaultSelected = false;
  ENGINE_OPTIONAL_REFS(m_Button, m_Label, m_Body)
  ENGINE_METHODS(OnClick)

  void Init(POPUP_CardDetail& popup);
  void UnInit();
  void Selected(bool selected);
  bool IsSelected() const { return mSelected; }
  void OnClick();

 private:
  POPUP_CardDetail* mPopup = nullptr;  // the owner
  bool mSelected = false;
};
