#include "screens/home/POPUP_Setting.h"

#include <memory>

#include "app/PopupManager.h"

void POPUP_Setting::OpenPopup(delegatePopupCallback callback) {
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}
