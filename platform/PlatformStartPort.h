#pragma once
// PlatformStartPort: what the sign-in asks of the start flow's popups. The start flow installs
// its own; this base is a client without them: the world list cannot be shown, so a choice of
// worlds is left (answered as the player leaving the popup).
#include <cstdint>
#include <functional>
#include <optional>

#include "framework/core/ServicePort.h"

class PlatformStartPort : public ServicePort<PlatformStartPort> {
 public:
  // (button, the chosen world's idn when the player picked one)
  using WorldSelectAnswer = std::function<void(int button, std::optional<int32_t> world_idn)>;
  // POPUP_WorldSelect.OpenPopup with every world (ShowAllWorld).
  virtual void OpenWorldSelect(WorldSelectAnswer answer) {
    if (answer) answer(0, std::nullopt);
  }
};
