#pragma once
// The kinds of owned things the item popups take (each with an item idn, and an expand idn for a
// single piece of equipment), and what the count popup does with them.
#include <cstdint>

enum class eSELLABLE_ITEM_TYPE : uint8_t {
  None = 0,
  CardPiece = 1,
  Equipment = 2,
  UseItem = 3,
  GameItem = 4
};
enum class eSELLABLE_POPUP_TYPE : uint8_t { Sell = 0, Use = 1, Open = 2 };
