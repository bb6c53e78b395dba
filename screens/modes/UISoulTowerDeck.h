#pragma once
// UISoulTowerDeck: the card slots of the selected tower-1 deck, one of the soul tower's own saved
// decks, with the deck's name and arrows to the other decks. A slot tap reports its card (0 for
// an empty slot); the card detail's previous and next card are also remembered by the page.
#include <cstdint>
#include <functional>

#include "screens/card_deck/UICardDeckBase.h"
#include "screens/card_deck/UICardDeckCardItem.h"
#include "ui/UIDraggablePanel2.h"

class UISoulTowerDeck : public UICardDeckBase {
  ENGINE_COMPONENT(UISoulTowerDeck, UICardDeckBase)

 public:
  engine::Ref<UIDraggablePanel2> m_ScrollView;
  ENGINE_REFS(m_ScrollView)

  void Init(UICardDeckCardItem::CardClickCallback card_clicked, DeckChangeCallback deck_changed);
  using UICardDeckBase::OnRefresh;
  void OnRefresh(uint8_t deck) override;
  int32_t GetPrevCardIDN(int32_t card_idn) const override;
  int32_t GetNextCardIDN(int32_t card_idn) const override;
  void UnInit() override;

 private:
  UICardDeckCardItem::CardClickCallback mCard_clicked_callback;
};
