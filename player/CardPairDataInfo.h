#pragma once
// CardPairDataInfo: an owned card with its card table row, as the card screens list them.
#include <cstdint>

#include "net/messages/CS_CardData.h"
#include "player/PlayerCardTablePort.h"

struct CardPairDataInfo {
  CS_CardData m_Card;
  PlayerCardTablePort::CardRow m_Info;
  int32_t IDN() const { return m_Card.card_idn; }
};
