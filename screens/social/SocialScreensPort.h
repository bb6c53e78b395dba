#pragma once
// SocialScreensPort: the screens of later subsystems that the social screens open: the friend
// battle request (PvP screens) and the badge-mission tab of the profile (events). Those
// subsystems install the implementation in the composition root. Without it the friend battle is
// refused (logged, its close callback runs at once with -1) and the tab stays empty.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "framework/core/ServicePort.h"
#include "ui/PopupProperty.h"

namespace engine {
class GameObject;
}
class PopupBase;

class SocialScreensPort : public ServicePort<SocialScreensPort> {
 public:
  // POPUP_PvPBattle in request form (open type Request, PvP type PvPUser, no account idx, no wait
  // time-out); button 1 means the battle starts.
  virtual void OpenPvPBattleRequest(const std::string& /*nickname*/, delegatePopupCallback closed) {
    engine::Log::Warning("POPUP_PvPBattle is not built yet");
    if (closed) closed(-1, {});
  }
  // UIProfile_BadgeMission: the badge-mission tab body of the profile popup, built from this
  // template when it is registered (a plain, empty body otherwise).
  static constexpr const char* kBadgeMissionTemplate = "Prefabs/UI/UIProfile_BadgeMission";
  virtual void BadgeMissionInit(engine::GameObject& /*tab*/, PopupBase& /*profile*/) {}
  virtual void BadgeMissionUnInit(engine::GameObject& /*tab*/) {}
};
