#pragma once
// StartNoticePort: the notice board the title page opens after the login, over the player's
// notices. The event screens build it and install the implementation. Without them no board is
// built: the call is logged and its close callback runs at once with -1, so the title goes on.
#include <string>

#include "engine/core/Log.h"
#include "framework/core/ServicePort.h"
#include "ui/PopupProperty.h"

class StartNoticePort : public ServicePort<StartNoticePort> {
 public:
  virtual void OpenUNotice(delegatePopupCallback callback) {
    engine::Log::Warning("POPUP_UNotice is not built yet");
    if (callback) callback(-1, {});
  }
};
