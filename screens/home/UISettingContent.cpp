/*
 * Keeps the owning popup so that derived panels can reach it.
 */
#include "screens/home/UISettingContent.h"

#include "screens/home/POPUP_Setting.h"

void UISettingContent::Init(POPUP_Setting* popup) {
  mPopup = popup;
}
