/*
 * Turns a card reward record into one card make popup and ties the caller's close callback to that
 * popup's result callback. Both openers take the same path: with no popup manager they run the
 * callback before returning, otherwise they move it into the popup's callback, which ignores its
 * index and values. An empty callback is allowed on either path.
 */
#include "screens/growth/GrowthPlayerUi.h"

#include <utility>

#include "net/messages/CS_RewardData.h"
#include "screens/growth/POPUP_CardMake.h"
#include "ui/PopupManager.h"

void GrowthPlayerUi::OpenCardMakePopup(const CS_RewardData& card, eREWARD_EFFECT_ID /*effect*/,
                                       Closed closed) {
  if (PopupManager::Instance() == nullptr) {
    if (closed) closed();
    return;
  }
  // A card the player already held arrives as its pieces: the popup shows them, not a new card.
  const bool pieces = card.reward_type == eREWARD_TYPE::CardPieceIDN;
  // A piece record of card 301 with count 30 opens as CardToPiece with 30; a card record with
  // count 1 opens as NewCard with 0, since its count is dropped.
  POPUP_CardMake::OpenPopup(
      card.reward_value,
      pieces ? POPUP_CardMake::eMakeType::CardToPiece : POPUP_CardMake::eMakeType::NewCard,
      pieces ? card.reward_count : 0,
      [closed = std::move(closed)](int, const ValueArray&) {
        if (closed) closed();
      },
      {});
}

void GrowthPlayerUi::OpenAchievementCardMakePopup(const CS_RewardData& card,
                                                  eREWARD_EFFECT_ID /*effect*/,
                                                  const AchievementInfo& achievement,
                                                  Closed closed) {
  if (PopupManager::Instance() == nullptr) {
    if (closed) closed();
    return;
  }
  // The make type is fixed here whatever the record's type, and the achievement travels as a
  // pointer to the caller's object.
  POPUP_CardMake::OpenPopup(card.reward_value, POPUP_CardMake::eMakeType::NewCard, 0, &achievement,
                            [closed = std::move(closed)](int, const ValueArray&) {
                              if (closed) closed();
                            },
                            {});
}
