#pragma once
// POPUP_Setting: the settings popup with its Information, Game and Push tabs.
#include "ui/PopupBase.h"
#include "ui/PopupProperty.h"

class POPUP_Setting : public PopupBase {
  ENGINE_COMPONENT(POPUP_Setting, PopupBase)

 public:
  static constexpr const char* kPopupName = "POPUP_Setting";
  static void OpenPopup(delegatePopupCallback callback);
};
