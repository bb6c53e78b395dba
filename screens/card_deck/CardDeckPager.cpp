/*
 * Turns a selected deck into a strip movement and a lit dot. Rows count from 0 and decks from 1,
 * so deck n sits at row n - 1 and at dots[n - 1]; each function here converts between the two
 * itself.
 */
#include "screens/card_deck/CardDeckPager.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIDraggablePanel2.h"

namespace card_decks {

eScrollMove ScrollMoveFor(int head, int deck, int page_max) {
  if (head < deck) return head == 0 && deck == page_max ? eScrollMove::Prev : eScrollMove::Next;
  // Has to come before the distance check: from row 2 of 3 to deck 1 the distance is 2, which
  // would otherwise count as a jump.
  if (deck == 1 && head == page_max - 1) return eScrollMove::Next;
  return head - (deck - 1) >= 2 ? eScrollMove::Jump : eScrollMove::Prev;
}

void ScrollToDeck(UIDraggablePanel2& view, int deck, int page_max) {
  switch (ScrollMoveFor(view.RestrictHeadIDX(), deck, page_max)) {
    case eScrollMove::Next:
      view.ScrollMoveToNextItem();
      break;
    case eScrollMove::Prev:
      view.ScrollMoveToPrevItem();
      break;
    case eScrollMove::Jump:
      view.ForceHeadIndexMove(deck - 1);
      break;
    case eScrollMove::None:
      break;
  }
}

// The template itself is the first dot, so 5 decks need 4 copies; with first_suffix 2 they end in
// _2 to _5.
std::vector<engine::Ref<engine::Transform>> MakeDeckDots(UIWidget& dot, UIGrid& grid, int decks,
                                                         int first_suffix) {
  engine::Transform* parent = dot.transform().parent();
  for (int i = 1; i < decks; ++i) {
    engine::GameObject& copy = engine::Instantiate(dot.gameObject(), parent);
    copy.set_name(dot.gameObject().name() + "_" + std::to_string(first_suffix + i - 1));
  }
  grid.Reposition();
  std::vector<engine::Ref<engine::Transform>> dots;
  for (engine::Transform* child : grid.GetChildList()) dots.emplace_back(child);
  return dots;
}

void LightDeckDot(UIWidget* lit, const std::vector<engine::Ref<engine::Transform>>& dots,
                  uint8_t deck) {
  // Deck 0 must stop here, or deck - 1 would index outside the list.
  if (lit == nullptr || deck == 0 || deck > dots.size()) return;
  if (const engine::Ref<engine::Transform>& dot = dots[deck - 1])
    lit->transform().set_position(dot->position());
}

}  // namespace card_decks
