#pragma once
// UICardDeckGeneral: the plain deck panel: the deck's name and a row of card slots, paged by the
// base's buttons. Screens that show a deck without editing it (the dungeon screens) use it.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"
#include "screens/card_deck/UICardDeckBase.h"
#include "screens/card_deck/UICardDeckCardItem.h"

class UICardDeckGeneral : public UICardDeckBase {
  ENGINE_COMPONENT(UICardDeckGeneral, UICardDeckBase)

 public:
  engine::Ref<UIWidget> m_Root;
  std::vector<engine::Ref<UICardDeckCardItem>> m_DeckCards;
  ENGINE_OPTIONAL_REFS(m_Root, m_DeckCards)

  void Init(UICardDeckCardItem::CardClickCallback card_clicked, DeckChangeCallback deck_changed);
  void UnInit() override;
  // Shows the deck (deck 1 when the server has no such deck): its name and its slots.
  void OnRefresh(uint8_t deck) override;
  using UICardDeckBase::OnRefresh;
  void SetShow(bool show);
};
