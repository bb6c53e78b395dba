#pragma once
// StartScreens: the start flow's screens as the shell and the start pages reach them. Register
// adds the pages' and popups' templates; Install puts the download and terms popups behind the
// shell's screens port.
#include "ui/PopupProperty.h"

namespace StartScreens {

void Register();
void Install();

void OpenLoginIDPW(delegatePopupCallback callback, bool isFirstLogin);
void OpenLoginPlatform(delegatePopupCallback callback, bool isFirstLogin);
void OpenTerms(int popupType, delegatePopupCallback callback);
void OpenRealNameCert(delegatePopupCallback callback);

}  // namespace StartScreens
