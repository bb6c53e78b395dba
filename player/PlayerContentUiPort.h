#pragma once
// PlayerContentUiPort: what the content-progress models open beyond PlayerUiPort: the portal
// popup of a content and the forced-dialogue steps of the tutorials. The screens and the dialogue
// subsystem install their implementation at start-up; without it nothing opens.
#include <cstdint>
#include <string_view>

#include "app/URLData.h"
#include "framework/core/ServicePort.h"
#include "net/messages/Enums.h"

class PlayerContentUiPort : public ServicePort<PlayerContentUiPort> {
 public:
  // POPUP_RaidPortal.OpenPopup of that portal, without callback.
  virtual void OpenPortalPopup(ePORTAL_TYPE /*portal*/) {}
  // DialogueManager.SetForcedDialogueStep.
  virtual void SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE /*type*/, int32_t /*step*/, bool /*send*/) {}
  // DialogueManager.CheckUnLockContent: the content has just opened and its first guide is due.
  virtual bool CheckUnLockContent(std::string_view /*content*/) { return false; }
};
