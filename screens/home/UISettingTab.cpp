/*
 * Runs one settings tab: Init passes the popup on to the panel and leaves it hidden, OnClick only
 * reports the tab type to the popup, and TabOn and TabOff do the switching.
 */
#include "screens/home/UISettingTab.h"

#include "base/UIColor.h"
#include "screens/home/POPUP_Setting.h"
#include "ui/SoundPort.h"

void UISettingTab::Init(POPUP_Setting* popup) {
  mPopupSetting = popup;
  m_Content->Init(popup);
  m_Content->Show(false);
  m_BtnSprite->set_activeIndex(0);
  mSetUp = true;
}

void UISettingTab::UnInit() {
  // The panel is torn down only after an Init, so a second UnInit in a row does not reach it.
  if (mSetUp) m_Content->UnInit();
  mSetUp = false;
}

void UISettingTab::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPopupSetting) mPopupSetting->OnClickedTab(m_TabType);
}

// The button looks pressed while its tab is shown.
void UISettingTab::TabOn() {
  m_BtnSprite->set_activeIndex(1);
  m_Content->Show(true);
  if (auto* label = m_TabName->gameObject().GetComponent<UILabel>())
    UIColor::SetTabLabelColor(*label, true);
}

void UISettingTab::TabOff() {
  m_BtnSprite->set_activeIndex(0);
  m_Content->Show(false);
  if (auto* label = m_TabName->gameObject().GetComponent<UILabel>())
    UIColor::SetTabLabelColor(*label, false);
}
