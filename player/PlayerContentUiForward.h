/*
 * Wraps one content port around another and relays calls with their arguments and results
 * unchanged. A subclass overrides just the operations it answers itself, and the rest run through
 * to the wrapped object. That object is owned here and lives as long as the wrapper.
 */
#pragma once
// PlayerContentUiForward: a PlayerContentUiPort that hands every operation to another one, for a
// subsystem that answers a few of them and leaves the rest to the implementation it wraps.
#include <memory>
#include <utility>

#include "player/PlayerContentUiPort.h"

// An operation added to PlayerContentUiPort needs an override here too. Without one the base
// default answers, for instance false from a popup, and the wrapped port never hears of the call.
class PlayerContentUiForward : public PlayerContentUiPort {
 public:
  // A null argument is replaced by a plain PlayerContentUiPort, whose operations do nothing, so
  // the forwarding methods can use inner_ without a check.
  explicit PlayerContentUiForward(std::unique_ptr<PlayerContentUiPort> inner)
      : inner_(inner ? std::move(inner) : std::make_unique<PlayerContentUiPort>()) {}

  void OpenPortalPopup(ePORTAL_TYPE portal) override { inner_->OpenPortalPopup(portal); }
  void SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE type, int32_t step, bool send) override {
    inner_->SetForcedDialogueStep(type, step, send);
  }
  bool CheckUnLockContent(std::string_view content) override {
    return inner_->CheckUnLockContent(content);
  }
  bool OpenRewardChargePopup(const CS_RewardData& cost, const CS_RewardData& charge,
                             std::function<void(int button_id)> answer) override {
    // The callback was taken by value, so moving it on spares a copy; it must not be used here
    // afterwards.
    return inner_->OpenRewardChargePopup(cost, charge, std::move(answer));
  }
  bool OpenProgressPopup(std::function<void()> created,
                         std::function<void(int button_id)> closed) override {
    return inner_->OpenProgressPopup(std::move(created), std::move(closed));
  }
  void ShowProgress(const std::string& text, float from, float to, float seconds) override {
    inner_->ShowProgress(text, from, to, seconds);
  }
  void CloseProgressPopup(int button_id, float delay_seconds) override {
    inner_->CloseProgressPopup(button_id, delay_seconds);
  }
  void DisableUEventProgressNotification() override { inner_->DisableUEventProgressNotification(); }
  void RevertUEventProgressNotifySetByCurrentPage() override {
    inner_->RevertUEventProgressNotifySetByCurrentPage();
  }
  bool OpenVoteBanCardPicker(const std::vector<int32_t>& card_idns,
                             std::function<eVoteMark(int32_t card_idn)> mark,
                             std::function<void(int32_t card_idn)> select) override {
    return inner_->OpenVoteBanCardPicker(card_idns, std::move(mark), std::move(select));
  }
  void RefreshQuickSelection() override { inner_->RefreshQuickSelection(); }
  std::string CurrentPageName() const override { return inner_->CurrentPageName(); }
  void EnterBattleChannel(bool enter) override { inner_->EnterBattleChannel(enter); }

 private:
  std::unique_ptr<PlayerContentUiPort> inner_;
};
