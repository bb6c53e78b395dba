/*
 * Shows one of the soul tower's own saved decks through the shared card deck base. Init stores the
 * callbacks and binds the slots, OnRefresh then loads a deck and redraws them, and UnInit destroys
 * the slot items. Stepping to another card also writes the page's memory.
 */
#include "screens/modes/UISoulTowerDeck.h"

#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/modes/PAGE_SoulTower.h"

void UISoulTowerDeck::Init(UICardDeckCardItem::CardClickCallback card_clicked,
                           DeckChangeCallback deck_changed) {
  mCard_clicked_callback = std::move(card_clicked);
  SetDeckChangeCallback(std::move(deck_changed));
  set_BattleMode(eBattleMode::SoulTower);
  const auto& play = PlayerSoulTowerData::Instance().PlayData();
  engine::Ref<UISoulTowerDeck> self(this);
  // The callback checks its Ref first, so a tap that arrives after this component is gone does
  // nothing.
  BindCardSlots(*m_ScrollView, play ? play->max_deck_count : 0, [self](int32_t card_idn) {
    if (self && self->mCard_clicked_callback) self->mCard_clicked_callback(card_idn);
  });
}

void UISoulTowerDeck::OnRefresh(uint8_t deck) {
  mNowSelectDeck = deck;
  // A deck not yet saved is made (named "COMMON_EmptyDeckName" and its number) and saved.
  SaveUserData::SaveDeckData* saved = SaveData::Instance().GetSoulTowerDeck(deck);
  UICardDeckBase::OnRefresh(deck);
  if (m_DeckNameText) m_DeckNameText->set_text(saved != nullptr ? saved->deckname : std::string());
  const auto& play = PlayerSoulTowerData::Instance().PlayData();
  // Without play data the count is 0 and the list shows no slots.
  m_ScrollView->Refresh(play ? play->max_card_count : 0);
  m_ScrollView->ResetPosition();
}

int32_t UISoulTowerDeck::GetPrevCardIDN(int32_t card_idn) const {
  const int32_t prev = UICardDeckBase::GetPrevCardIDN(card_idn);
  // Keeps the page's remembered popup card in step with the card the detail now shows.
  PAGE_SoulTower::SoulTowerMemory().OpenPopupCardDetailIDN = prev;
  return prev;
}

int32_t UISoulTowerDeck::GetNextCardIDN(int32_t card_idn) const {
  const int32_t next = UICardDeckBase::GetNextCardIDN(card_idn);
  PAGE_SoulTower::SoulTowerMemory().OpenPopupCardDetailIDN = next;
  return next;
}

void UISoulTowerDeck::UnInit() {
  UICardDeckBase::UnInit();
  if (m_ScrollView) m_ScrollView->ItemDestroy();
}
