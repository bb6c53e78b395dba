/*
 * Switches tab bodies on and off by alpha and keeps each tab's selected state. A click only
 * reports to the popup, which makes the choice and calls Selected; that repaints the tab and shows
 * or hides its body.
 */
#include "screens/cards/UIPopupCardDetailTab.h"

#include "base/UIColor.h"
#include "engine/core/Color32.h"
#include "screens/cards/POPUP_CardDetail.h"
#include "ui/SoundPort.h"

namespace {

// The label's gradient, unselected and selected.
void Paint(UIPopupCardDetailTab& tab, bool selected) {
  if (tab.m_Button) tab.m_Button->set_alpha(selected ? 1.0f : 0.01f);
  if (!tab.m_Label) return;
  if (selected) {
    UIColor::SetLabelTextGradientColor(*tab.m_Label, engine::Color32(196, 191, 156, 255),
                                       engine::Color32(255, 255, 255, 255));
  } else {
    UIColor::SetLabelTextGradientColor(*tab.m_Label, engine::Color32(156, 136, 100, 255),
                                       engine::Color32(237, 214, 172, 255));
  }
}

}  // namespace

void UIPopupCardDetailBodyBase::Init(POPUP_CardDetail& popup) {
  mPopupDetail = &popup;
  // Hide is virtual, so a derived body's own version runs here, already with the popup pointer
  // set.
  Hide();
}

void UIPopupCardDetailBodyBase::Show() {
  if (m_BaseWidget) m_BaseWidget->set_alpha(1.0f);
  Refresh();
}

void UIPopupCardDetailBodyBase::Hide() {
  if (m_BaseWidget) m_BaseWidget->set_alpha(0.0f);
}

void UIPopupCardDetailTab::Init(POPUP_CardDetail& popup) {
  mPopup = &popup;
  // Starting unselected lets the first Selected(true) pass the check for an unchanged state and
  // show the body.
  mSelected = false;
  Paint(*this, false);
  if (m_Body) m_Body->Init(popup);
}

void UIPopupCardDetailTab::UnInit() {
  if (m_Body) m_Body->UnInit();
  mPopup = nullptr;
}

void UIPopupCardDetailTab::Selected(bool selected) {
  // Selecting the selected tab again does nothing, so its body isn't refreshed either.
  if (mSelected == selected) return;
  mSelected = selected;
  Paint(*this, selected);
  if (!m_Body) return;
  if (selected) {
    m_Body->Show();
  } else {
    m_Body->Hide();
  }
}

void UIPopupCardDetailTab::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mPopup) mPopup->OnClickedTab(*this, false);
}
