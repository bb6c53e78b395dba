/*
 * Fills the deck panel from the base's cache: a refresh lets the base load the deck, falls back to
 * deck 1 if needed, then sets the name and each slot.
 */
#include "screens/cards/UICardDeckGeneral.h"

#include "player/PlayerCardData.h"
#include "screens/card_deck/CardDeckStore.h"

void UICardDeckGeneral::Init(UICardDeckCardItem::CardClickCallback card_clicked,
                             DeckChangeCallback deck_changed) {
  SetDeckChangeCallback(std::move(deck_changed));
  // Slots are numbered from 1. The callback is copied to each of them, so it must not be moved
  // here.
  for (size_t i = 0; i < m_DeckCards.size(); ++i) {
    if (m_DeckCards[i]) m_DeckCards[i]->Init(static_cast<int>(i) + 1, card_clicked);
  }
}

void UICardDeckGeneral::UnInit() {
  UICardDeckBase::UnInit();
  for (auto& slot : m_DeckCards) {
    if (slot) slot->Uninit();
  }
}

void UICardDeckGeneral::OnRefresh(uint8_t deck) {
  UICardDeckBase::OnRefresh(deck);
  // The server always has deck 1; another missing deck shows it.
  if (!card_decks::IsLocal(mBattleMode) &&
      PlayerCardData::Instance().GetCardDeck(mNowSelectDeck) == nullptr) {
    // The qualified call runs the base's refresh and not this override again. It also resets
    // mNowSelectDeck, so the name read below is deck 1's.
    UICardDeckBase::OnRefresh(1);
  }
  const std::string name = card_decks::DeckName(mBattleMode, mNowSelectDeck);
  if (m_DeckNameText) m_DeckNameText->set_text(name);
  for (size_t i = 0; i < m_DeckCards.size(); ++i) {
    if (!m_DeckCards[i]) continue;
    // Slots beyond the cache get 0, so no card of an earlier deck stays on show.
    m_DeckCards[i]->Setup(i < mCardIDNCached.size() ? mCardIDNCached[i] : 0);
  }
}

void UICardDeckGeneral::SetShow(bool show) {
  if (m_Root) m_Root->set_alpha(show ? 1.0f : 0.0f);
}
