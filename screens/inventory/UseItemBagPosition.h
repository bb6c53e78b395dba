#pragma once
// One bag position change, shared by the use-item tab and the bag popup: the request with input
// locked until its answer, and the answer's sound (or a warning for a slot the bag does not have).
#include <cstdint>
#include <functional>

struct G2C_UseItemBagPositionAck;

namespace UseItemBagPosition {

// Position 0 takes the item out of the bag. Nothing is sent for a position outside the bag or the
// one the item already holds; `answered` gets the answer once input is unlocked.
void Send(int32_t idn, int position,
          std::function<void(const G2C_UseItemBagPositionAck&)> answered);
// The answer's sound, or a warning when it names no slot; the caller then redraws from the model.
void Answered(const G2C_UseItemBagPositionAck& ack);

}  // namespace UseItemBagPosition
