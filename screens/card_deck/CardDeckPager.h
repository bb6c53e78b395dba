#pragma once
// The paging strip both deck pagers share (card management and battle preparation): which way it
// moves to a newly selected deck, and the row of dots with the lit one on the selected deck.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class UIDraggablePanel2;
class UIGrid;
class UIWidget;

namespace card_decks {

// How the strip reaches the selected deck's row from the row at its head: the neighbouring row
// (wrapping between the last deck and the first) or a jump.
enum class eScrollMove { None, Next, Prev, Jump };
eScrollMove ScrollMoveFor(int head, int deck, int page_max);
// Moves the strip to the deck (from 1) the way ScrollMoveFor says.
void ScrollToDeck(UIDraggablePanel2& view, int deck, int page_max);

// One dot a deck: the template and copies of it beside it, named after it with the suffixes
// first_suffix, first_suffix + 1, ..., laid out by the grid; the dots in the grid's order.
std::vector<engine::Ref<engine::Transform>> MakeDeckDots(UIWidget& dot, UIGrid& grid, int decks,
                                                         int first_suffix);
// Puts the lit dot on the deck's dot (from 1); nothing for a deck without one.
void LightDeckDot(UIWidget* lit, const std::vector<engine::Ref<engine::Transform>>& dots,
                  uint8_t deck);

}  // namespace card_decks
