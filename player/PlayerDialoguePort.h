#pragma once
// PlayerDialoguePort: what the player models ask of the dialogue and tutorial subsystem
// (DialogueManager and its talk controller). Without it no tutorial or talk runs.
#include <cstdint>
#include <string_view>

#include "framework/core/ServicePort.h"

class PlayerDialoguePort : public ServicePort<PlayerDialoguePort> {
 public:
  // A tutorial or a dialogue is showing (offers wait until it ends).
  virtual bool IsDialogueRunning() { return false; }
  // The talk controller's typing speed (the game configuration's dialogue_typing_speed).
  virtual void SetTalkTypingSpeed(int32_t /*speed*/) {}
  // DialogueManager.CustomEvent: a named tutorial event ("GachaResultClose").
  virtual void CustomEvent(std::string_view /*name*/) {}
};
