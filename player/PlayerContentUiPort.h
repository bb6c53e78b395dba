#pragma once
// PlayerContentUiPort: what the content-progress models open beyond PlayerUiPort: the portal
// popup of a content, the forced-dialogue steps of the tutorials, the charge popup of a missing
// cost and the chat's battle channel. The screens and the dialogue
// subsystem install their implementation at start-up; without it nothing opens.
#include <cstdint>
#include <functional>
#include <string_view>

#include "app/URLData.h"
#include "framework/core/ServicePort.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"

class PlayerContentUiPort : public ServicePort<PlayerContentUiPort> {
 public:
  // POPUP_RaidPortal.OpenPopup of that portal, without callback.
  virtual void OpenPortalPopup(ePORTAL_TYPE /*portal*/) {}
  // DialogueManager.SetForcedDialogueStep.
  virtual void SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE /*type*/, int32_t /*step*/, bool /*send*/) {}
  // DialogueManager.CheckUnLockContent: the content has just opened and its first guide is due.
  virtual bool CheckUnLockContent(std::string_view /*content*/) { return false; }
  // POPUP_Message.OpenRewardChargePopup: the cost is short and can be bought with the charge;
  // false (and no answer) when it cannot open.
  virtual bool OpenRewardChargePopup(const CS_RewardData& /*cost*/, const CS_RewardData& /*charge*/,
                                     std::function<void(int button_id)> /*answer*/) {
    return false;
  }
  // ChattingManager.EnterBattleChannel: 0 leaves the battle channel.
  virtual void EnterBattleChannel(int64_t /*raid_key*/) {}
};
