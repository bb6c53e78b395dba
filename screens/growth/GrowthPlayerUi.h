#pragma once
// GrowthPlayerUi: the player models' presentations that belong to the card growth screens: a card
// reward shows in the card make popup as a new card, a card piece record as the card turned into
// that many pieces. Everything else goes to the port it wraps.
#include <memory>

#include "player/PlayerUiForward.h"

class GrowthPlayerUi : public PlayerUiForward {
 public:
  using PlayerUiForward::PlayerUiForward;

  // Without a popup manager nothing can show: the close comes at once, so no caller waits for good.
  void OpenCardMakePopup(const CS_RewardData& card, eREWARD_EFFECT_ID effect,
                         Closed closed) override;
  // The same popup titled with the achievement whose completion gave the card.
  void OpenAchievementCardMakePopup(const CS_RewardData& card, eREWARD_EFFECT_ID effect,
                                    const AchievementInfo& achievement, Closed closed) override;
};
