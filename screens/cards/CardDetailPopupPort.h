#pragma once
// CardDetailPopupPort: the card detail popup behind CardDetailPort, installed by the client's
// composition root.
#include "screens/card_deck/CardDetailPort.h"

class CardDetailPopupPort final : public CardDetailPort {
 public:
  bool OpenCardDetail(Request request) override;
};
