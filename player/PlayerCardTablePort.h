#pragma once
// PlayerCardTablePort: what the content-progress models read of the card design table (a card
// row's race, main card type, grade and name). The tables install their implementation at start-up;
// without it no card row exists, so a condition on a card's row is never met.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/ServicePort.h"

class PlayerCardTablePort : public ServicePort<PlayerCardTablePort> {
 public:
  struct CardRow {
    int32_t RaceType = 0;
    // CardInfo.GetMainCardType.
    int32_t MainCardType = 0;
    int32_t Grade = 0;
  };
  virtual std::optional<CardRow> GetCardInfo(int32_t /*card_idn*/) const { return std::nullopt; }
  // The card's name, translated and coloured by its grade (UIColor.GetColorizeCardString).
  virtual std::string ColoredCardName(int32_t card_idn) const { return std::to_string(card_idn); }
  // A main card type's name as the entry-condition toasts show it.
  virtual std::string CardTypeName(int32_t type) const { return std::to_string(type); }
};
