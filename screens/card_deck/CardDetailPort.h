#pragma once
// CardDetailPort: the card detail popup as the deck screens open it. The card screens'
// detail popup installs the implementation; without it nothing opens (false).
#include <cstdint>
#include <functional>

#include "framework/core/AnyValue.h"
#include "framework/core/ServicePort.h"
#include "net/messages/Enums.h"

class CardDetailPort : public ServicePort<CardDetailPort> {
 public:
  struct Request {
    int32_t card_idn = 0;
    eBattleMode mode = eBattleMode::WorldDungeon;
    uint8_t deck = 0;
    std::function<void()> refresh;
    std::function<int32_t(int32_t)> prev;
    std::function<int32_t(int32_t)> next;
    std::function<void(int32_t card_idn)> changed;
    // Button id and the popup's values: 0 (deck index, position, card idn, set) after a set or
    // unset, 1 (card idn) when the deck is full, 3 after a disassembly.
    std::function<void(int btn_id, const ValueArray& params)> closed;
  };
  virtual bool OpenCardDetail(Request /*request*/) { return false; }
};
