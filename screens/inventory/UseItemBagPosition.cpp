/*
 * Moves one item within the use-item bag by a request to the server. Send locks input for the time
 * of the request and hands the answer to its caller, while Answered turns an answer into a sound
 * or a warning and changes no data.
 */
#include "screens/inventory/UseItemBagPosition.h"

#include <utility>

#include "app/GameMain.h"
#include "engine/core/Log.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUseItemData.h"
#include "ui/SoundPort.h"

namespace UseItemBagPosition {

void Send(int32_t idn, int position,
          std::function<void(const G2C_UseItemBagPositionAck&)> answered) {
  // The upper bound is included because slots count from 1 to kBagSlots, with 0 for removal. Both
  // early returns come before the lock, and `answered` is not called for them.
  if (position < 0 || position > PlayerUseItemData::kBagSlots) return;
  if (PlayerUseItemData::Instance().GetBagPosition(idn) == position) return;
  C2G_UseItemBagPosition request;
  request.useitem_idn = idn;
  request.position = static_cast<uint8_t>(position);
  if (GameMain* main = GameMain::Instance()) main->LockInput();
  const bool sent = PlayerNetwork::SendAwaited<C2G_UseItemBagPosition, G2C_UseItemBagPositionAck>(
      request, [answered = std::move(answered)](const G2C_UseItemBagPositionAck& ack) {
        if (GameMain* main = GameMain::Instance()) main->UnlockInput();
        if (answered) answered(ack);
      });
  // An unsent request gets no answer to release the lock, so it is released here.
  if (!sent) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  }
}

void Answered(const G2C_UseItemBagPositionAck& ack) {
  if (ack.update_position > PlayerUseItemData::kBagSlots) {
    // No such slot: the caller shows what the model holds.
    engine::Log::Warning(KVL::Format("UseItem: the bag answer names position {0} for item {1}",
                                     static_cast<int>(ack.update_position), ack.useitem_idn));
  } else if (ack.update_position >= 1) {
    SoundPort::Get().PlayOneShot("UI_SetCard");
  }
}

}  // namespace UseItemBagPosition
