#pragma once
// SupportDeckView: what the dungeon screens ask of a deck display: the selected deck, its cards
// and their summed fighting power. The preparation page's pager is one; the card-management deck
// widgets can take its place without the supporter list or the start noticing.
#include <cstdint>
#include <vector>

class SupportDeckView {
 public:
  virtual ~SupportDeckView() = default;
  // The selected deck, from 1.
  virtual uint8_t NowSelectDeck() const = 0;
  // The selected deck's card idns in slot order (0 for an empty slot).
  virtual std::vector<int32_t> SelectedDeckCards() const = 0;
  virtual int32_t DeckPower() const = 0;
  bool SelectedDeckHasCard() const {
    for (int32_t idn : SelectedDeckCards()) {
      if (idn > 0) return true;
    }
    return false;
  }
};
