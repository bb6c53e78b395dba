/*
 * Packs the outcome of a finished run into a popup property and moves it, with the close callback,
 * to the battle result popup.
 */
#include "screens/modes/SoulTowerResult.h"

#include <memory>

#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/PopupBattleResultProperty.h"

namespace soul_tower_result {

void Open(int32_t clear_floor, float time_seconds, const std::vector<CS_RewardData>& rewards,
          const CS_RewardApplyData* delta, delegatePopupCallback closed) {
  auto result = std::make_unique<Popup_SoulTowerProperty>();
  result->m_ClearFloor = clear_floor;
  result->m_TimeSeconds = time_seconds;
  result->m_RewardList = rewards;
  // A null delta leaves the property's apply data as it was built.
  if (delta != nullptr) result->m_RewardApplyData = *delta;
  result->m_Callback = std::move(closed);
  POPUP_BattleResult::OpenPopup(std::move(result));
}

}  // namespace soul_tower_result
