/*
 * Combines two conditions into the object's active state: Setup remembers whether the icon is
 * wanted, while SetupActive applies its argument as given, so a caller that unfolds the list must
 * check DefaultSetActive first.
 */
#include "screens/home/UIMainPageFolderableIcon.h"

#include "screens/home/UISimpleIconAlarm.h"

void UIMainPageFolderableIcon::Setup(bool isDefaultActive, bool isCurrentActive) {
  mDefaultSetActive = isDefaultActive;
  SetupActive(isDefaultActive && isCurrentActive);
}

void UIMainPageFolderableIcon::SetupActive(bool isActive) {
  gameObject().SetActive(isActive);
}

bool UIMainPageFolderableIcon::IsAlarmShow() {
  return m_Alarm && m_Alarm->GetIconState();
}
