#pragma once
// The card screens' side of the content models' port: the arena lab's ban-vote card picker
// (POPUP_QuickSelection); the rest goes to the wrapped port.
#include "engine/core/Ref.h"
#include "player/PlayerContentUiForward.h"
#include "screens/cards/POPUP_QuickSelection.h"

class CardContentUi : public PlayerContentUiForward {
 public:
  using PlayerContentUiForward::PlayerContentUiForward;
  // The offered cards as middle items under the grade tabs that occur: a banned card carries the
  // ban mark, a card the player voted for the red block and a gold tag. A pick goes to `select`,
  // the picker staying open.
  bool OpenVoteBanCardPicker(const std::vector<int32_t>& card_idns,
                             std::function<eVoteMark(int32_t card_idn)> mark,
                             std::function<void(int32_t card_idn)> select) override;
  // Marks the open picker as acted in and redraws its rows, where one is open.
  void RefreshQuickSelection() override;

 private:
  // Shared with the picker's callbacks, which may outlive this port.
  std::shared_ptr<engine::Ref<POPUP_QuickSelection>> open_ =
      std::make_shared<engine::Ref<POPUP_QuickSelection>>();
};
