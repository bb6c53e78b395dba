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
  POPUP_CardMake::OpenPopup(card.reward_value, POPUP_CardMake::eMakeType::NewCard, 0,
                            [closed = std::move(closed)](int, const ValueArray&) {
                              if (closed) closed();
                            },
                            {});
}
