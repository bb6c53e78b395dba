#pragma once
// The take of one player-event reward that the event, week attendance and time event popups share:
// input locked, the request sent, the answer handed to the popup's handler while the popup stands
// (else the lock let go).
#include <cstdint>

#include "engine/core/Ref.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerNetwork.h"
#include "screens/event/EventTakeSteps.h"

namespace event_steps {

// False when the request could not be sent; the lock is let go already.
template <class Popup, class Row>
bool SendRewardTake(Popup& popup, Row& row, int32_t eventIdn, int32_t rewardIdx,
                    void (Popup::*onTake)(engine::Ref<Row>, const G2C_PlayerEventRewardTakeAck&)) {
  C2G_PlayerEventRewardTake request;
  request.event_idn = eventIdn;
  request.reward_idx = rewardIdx;
  engine::Ref<Popup> self(&popup);
  engine::Ref<Row> target(&row);
  Lock();
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_PlayerEventRewardTake, G2C_PlayerEventRewardTakeAck>(
          request, [self, target, onTake](const G2C_PlayerEventRewardTakeAck& ack) {
            if (self) {
              (self.get()->*onTake)(target, ack);
            } else {
              Unlock();
            }
          });
  if (!sent) Unlock();
  return sent;
}

}  // namespace event_steps
