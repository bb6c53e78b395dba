/*
 * Caches the card IDNs of the selected deck and derives the fighting power and the previous and
 * next card from that cache. OnRefresh sets the deck number, refills the cache and then sums the
 * power, in that order, since each step reads what the one before it stored. The cards come from
 * the player's server deck or, in local modes, from a saved list that loses its unowned cards on
 * the way. The page buttons pick a deck number and go through the same refresh.
 */
#include "screens/cards/UICardDeckBase.h"

#include <algorithm>
#include <climits>

#include "framework/core/WQX_Text.h"
#include "net/messages/CS_CardDeckData.h"
#include "player/PlayerCardData.h"
#include "screens/cards/CardDeckStore.h"
#include "ui/SoundPort.h"

namespace {

// Finds the nearest filled slot in the direction of step. A card that is not in the cache, or has
// no other filled slot beside it, is its own neighbour.
int32_t Walk(const std::vector<int32_t>& cache, int32_t card_idn, int step) {
  if (card_idn <= 0 || cache.size() <= 1) return card_idn;
  const auto found = std::find(cache.begin(), cache.end(), card_idn);
  if (found == cache.end()) return card_idn;
  const int n = static_cast<int>(cache.size());
  const int start = static_cast<int>(found - cache.begin());
  for (int k = 1; k < n; ++k) {
    // In C++ -1 % 3 is -1, hence the second + n. With {101, 0, 103}, one step back from 101 gives
    // index 2, card 103.
    const int32_t idn = cache[static_cast<size_t>(((start + step * k) % n + n) % n)];
    if (idn > 0) return idn;
  }
  return card_idn;
}

}  // namespace

int32_t UICardDeckBase::GetPrevCardIDN(int32_t card_idn) const { return Walk(mCardIDNCached, card_idn, -1); }
int32_t UICardDeckBase::GetNextCardIDN(int32_t card_idn) const { return Walk(mCardIDNCached, card_idn, 1); }

void UICardDeckBase::OnRefresh(uint8_t deck) {
  mNowSelectDeck = deck;
  UpdateDeckListCache();
  UpdateFightingPower();
}

void UICardDeckBase::UpdateDeckListCache() {
  mCardIDNCached.clear();
  PlayerCardData& cards = PlayerCardData::Instance();
  if (!card_decks::IsLocal(mBattleMode)) {
    if (const CS_CardDeckData* deck = cards.GetCardDeck(mNowSelectDeck)) {
      mCardIDNCached = {deck->card_idn_1, deck->card_idn_2, deck->card_idn_3};
    }
    return;
  }
  std::vector<int32_t>* list = card_decks::LocalList(mBattleMode, mNowSelectDeck);
  const int32_t slots = card_decks::SlotCount(mBattleMode);
  bool cleaned = false;
  for (int32_t i = 0; i < slots; ++i) {
    if (list == nullptr || i >= static_cast<int32_t>(list->size())) {
      mCardIDNCached.push_back(0);
      continue;
    }
    // A reference, so zeroing it changes the saved list itself. Missing entries are padded in the
    // cache only; the list keeps its length.
    int32_t& entry = (*list)[static_cast<size_t>(i)];
    // Only a real idn of a card no longer owned is cleaned: an entry already 0 is no change.
    if (entry > 0 && cards.GetCard(entry) == nullptr) {
      entry = 0;
      cleaned = true;
    }
    mCardIDNCached.push_back(entry > 0 ? entry : 0);
  }
  if (cleaned) card_decks::Save(mBattleMode);
}

void UICardDeckBase::UpdateFightingPower() {
  if (!m_FightingPower) return;
  const PlayerCardData& cards = PlayerCardData::Instance();
  int64_t sum = 0;
  for (int32_t idn : mCardIDNCached) {
    if (const CS_CardData* card = idn > 0 ? cards.GetCard(idn) : nullptr) sum += card->fighting_power;
  }
  // Clamped while still 64 bits wide, so a huge sum stops at the int32 limit instead of wrapping.
  DeckPower = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  m_FightingPower->set_text(WQX_Text::ConvertNumberTo3DigitComma(DeckPower));
}

// Decks count from 1, which leaves 0 free to mean "no paging". With three decks, 1 - 1 wraps to 3
// and 3 + 1 to 1.
uint8_t UICardDeckBase::PagedDeck(int step) const {
  if (mBattleMode == eBattleMode::SoulTower2) return 0;
  const int32_t count = card_decks::DeckCount(mBattleMode);
  if (count < 1) return 0;
  int next = mNowSelectDeck + step;
  if (next < 1) next = count;
  if (next > count) next = 1;
  return static_cast<uint8_t>(next);
}

void UICardDeckBase::ChangeDeck(uint8_t deck) {
  // Refreshing first means the callback already finds the new deck's cache in place.
  OnRefresh(deck);
  if (mOnDeckChangeCallBack) mOnDeckChangeCallBack(deck);
}

void UICardDeckBase::OnPrevDeckClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (const uint8_t deck = PagedDeck(-1); deck != 0) ChangeDeck(deck);
}

void UICardDeckBase::OnNextDeckClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (const uint8_t deck = PagedDeck(1); deck != 0) ChangeDeck(deck);
}
