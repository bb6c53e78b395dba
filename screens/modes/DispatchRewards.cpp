// Kept apart from the player model's headers: the reward popup has its own effect identifiers.
#include "net/messages/CS_RewardData.h"
#include "screens/modes/UIDispatchMissionWidgets.h"
#include "ui/POPUP_MultiRewardItem.h"
#include "ui/POPUP_RewardItem.h"

namespace dispatch {

void ShowTakenRewards(const std::optional<std::vector<CS_RewardData>>& rewards) {
  if (!rewards || rewards->empty()) return;
  if (rewards->size() > 1) {
    POPUP_MultiRewardItem::OpenPopup(*rewards, {}, true, [](int, const ValueArray&) {});
    return;
  }
  POPUP_RewardItem::OpenPopup(rewards->front(), eREWARD_EFFECT_ID::UI_GetItem,
                              [](int, const ValueArray&) {});
}

}  // namespace dispatch
