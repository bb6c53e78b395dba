/*
 * Registers the templates of the menu bar, the home page and the home popups by calling each
 * screen's own function; a new home screen needs its call added here.
 */
#include "screens/home/HomeTemplates.h"

#include "screens/home/PAGE_Main.h"
#include "screens/home/POPUP_AccountLevelUp.h"
#include "screens/home/POPUP_CustomerSupport.h"
#include "screens/home/POPUP_NoticeAlert.h"
#include "screens/home/POPUP_Setting.h"
#include "screens/home/POPUP_UnlockContents.h"
#include "screens/home/UI_Menu.h"

void RegisterHomeTemplates() {
  RegisterUI_MenuTemplate();
  RegisterPAGE_MainTemplate();
  RegisterPOPUP_NoticeAlertTemplate();
  RegisterPOPUP_CustomerSupportTemplate();
  RegisterPOPUP_SettingTemplate();
  RegisterPOPUP_UnlockContentsTemplate();
  RegisterPOPUP_AccountLevelUpTemplate();
}
