#include "screens/home/UISettingTab.h"

#include "base/UIColor.h"
#include "screens/home/POPUP_Setting.h"
#include "ui/SoundPort.h"

void UISettingTab::Init(POPUP_Setting* popup) {
  mPopupSetting = popup;
  m_Content->Init(popup);
  m_Content->Show(false);
  mSetUp = true;
}

void UISettingTab::UnInit() {
  if (mSetUp) m_Content->UnInit();
  mSetUp = false;
}

void UISettingTab::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (mPopupSetting) mPopupSetting->OnClickedTab(m_TabType);
}

// The button's sprite looks pressed while its tab is shown.
void UISettingTab::TabOn() {
  m_BtnSprite->set_alpha(1.0f);
  m_Content->Show(true);
  UIColor::SetTabLabelColor(*m_TabName, true);
}

void UISettingTab::TabOff() {
  m_BtnSprite->set_alpha(0.5f);
  m_Content->Show(false);
  UIColor::SetTabLabelColor(*m_TabName, false);
}
