#pragma once
// The result popup of a tower-1 run that ended outside a battle: a quick clear, or a run the home
// page resumed and found finished. The rewards are only shown; the caller has applied the delta.
#include <cstdint>
#include <vector>

#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "ui/PopupProperty.h"

namespace soul_tower_result {

void Open(int32_t clear_floor, float time_seconds, const std::vector<CS_RewardData>& rewards,
          const CS_RewardApplyData* delta, delegatePopupCallback closed);

}  // namespace soul_tower_result
