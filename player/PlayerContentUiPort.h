#pragma once
// PlayerContentUiPort: what the content-progress models open beyond PlayerUiPort: the portal
// popup of a content, the forced-dialogue steps of the tutorials, the charge popup of a missing
// cost and the chat's battle channel. The screens and the dialogue
// subsystem install their implementation at start-up; without it nothing opens.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/URLData.h"
#include "framework/core/ServicePort.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"

class PlayerContentUiPort : public ServicePort<PlayerContentUiPort> {
 public:
  // POPUP_RaidPortal.OpenPopup of that portal, without callback.
  virtual void OpenPortalPopup(ePORTAL_TYPE /*portal*/) {}
  // DialogueManager.SetForcedDialogueStep.
  virtual void SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE /*type*/, int32_t /*step*/,
                                     bool /*send*/) {}
  // DialogueManager.CheckUnLockContent: the content has just opened and its first guide is due.
  virtual bool CheckUnLockContent(std::string_view /*content*/) { return false; }
  // POPUP_Message.OpenRewardChargePopup: the cost is short and can be bought with the charge;
  // false (and no answer) when it cannot open.
  virtual bool OpenRewardChargePopup(const CS_RewardData& /*cost*/, const CS_RewardData& /*charge*/,
                                     std::function<void(int button_id)> /*answer*/) {
    return false;
  }
  // POPUP_Progress.OpenPopup (block alpha 0.2): `created` once it shows, `closed` with the
  // button id it closes with; false (and neither call) when it cannot open.
  virtual bool OpenProgressPopup(std::function<void()> /*created*/,
                                 std::function<void(int button_id)> /*closed*/) {
    return false;
  }
  // POPUP_Progress.ShowProgress: the text and the bar moving from `from` to `to` over `seconds`.
  virtual void ShowProgress(const std::string& /*text*/, float /*from*/, float /*to*/,
                            float /*seconds*/) {}
  // Closes the open progress popup with the button id after the delay (0: at once).
  virtual void CloseProgressPopup(int /*button_id*/, float /*delay_seconds*/) {}
  // AlarmManager: the event-progress notices off, and back to what the current page allows.
  virtual void DisableUEventProgressNotification() {}
  virtual void RevertUEventProgressNotifySetByCurrentPage() {}
  // POPUP_QuickSelection of the arena lab's ban vote (middle cards, grade tabs of the grades that
  // occur): the cards in order, how each row is marked, and the selection; false when it cannot
  // open. RefreshQuickSelection redraws the open picker's rows after a vote.
  enum class eVoteMark { None, Banned, Voted };
  virtual bool OpenVoteBanCardPicker(const std::vector<int32_t>& /*card_idns*/,
                                     std::function<eVoteMark(int32_t card_idn)> /*mark*/,
                                     std::function<void(int32_t card_idn)> /*select*/) {
    return false;
  }
  virtual void RefreshQuickSelection() {}
  // GameMain.CurrentPageName: the page shown now, empty before the first.
  virtual std::string CurrentPageName() const { return {}; }
  // ChattingManager.EnterBattleChannel: the battle chat channel joined (true) or left (false).
  virtual void EnterBattleChannel(bool /*enter*/) {}
};
