/*
 * Keeps one selected deck of a battle mode on screen. Selecting or paging runs OnRefresh, which
 * fills the slot cache from the server's deck or the local save and then sums fighting power from
 * that cache, so the two steps cannot be swapped. Card stepping and the bound slot rows also read
 * the cache, so a deck changed elsewhere shows only after another refresh. A rename goes straight
 * into a local deck, while a server deck's rename waits for an answer with input locked.
 */
#include "screens/card_deck/UICardDeckBase.h"

#include <algorithm>
#include <climits>

#include "app/GameMain.h"
#include "engine/physics/BoxCollider.h"
#include "framework/core/WQX_Text.h"
#include "net/messages/CS_CardDeckData.h"
#include "net/messages/CardMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerNetwork.h"
#include "screens/card_deck/CardDeckStore.h"
#include "ui/POPUP_Message.h"
#include "ui/SoundPort.h"
#include "ui/UIDraggablePanel2.h"

namespace {

// Looks for the nearest filled slot from the card's first position in the given direction. With
// {101, 0, 103}, a step of -1 from 101 lands on index 2 and gives 103; a step of 1 passes the 0 at
// index 1 and gives 103 too.
int32_t Walk(const std::vector<int32_t>& cache, int32_t card_idn, int step) {
  if (card_idn <= 0 || cache.size() <= 1) return card_idn;
  const auto found = std::find(cache.begin(), cache.end(), card_idn);
  if (found == cache.end()) return card_idn;
  const int n = static_cast<int>(cache.size());
  const int start = static_cast<int>(found - cache.begin());
  // Stopping before n keeps the search from coming back to its start; if no other slot is filled,
  // the card itself is returned below.
  for (int k = 1; k < n; ++k) {
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: from index 0 back by one in 3 slots, -1 becomes 2.
    const int32_t idn = cache[static_cast<size_t>(((start + step * k) % n + n) % n)];
    if (idn > 0) return idn;
  }
  return card_idn;
}

}  // namespace

int32_t UICardDeckBase::GetPrevCardIDN(int32_t card_idn) const {
  return Walk(mCardIDNCached, card_idn, -1);
}
int32_t UICardDeckBase::GetNextCardIDN(int32_t card_idn) const {
  return Walk(mCardIDNCached, card_idn, 1);
}

void UICardDeckBase::OnRefresh(uint8_t deck) {
  mNowSelectDeck = deck;
  UpdateDeckListCache();
  UpdateFightingPower();
}

// A server deck gives three entries, or an empty cache when the deck does not exist. A local deck
// gives SlotCount entries, however short its saved list is.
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
    // Only the cache is padded here; the saved list keeps its own length.
    if (list == nullptr || i >= static_cast<int32_t>(list->size())) {
      mCardIDNCached.push_back(0);
      continue;
    }
    // A reference into the save data, so zeroing it below changes the saved deck itself.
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

// Must follow UpdateDeckListCache. Without a label DeckPower keeps its earlier value.
void UICardDeckBase::UpdateFightingPower() {
  if (!m_FightingPower) return;
  const PlayerCardData& cards = PlayerCardData::Instance();
  int64_t sum = 0;
  for (int32_t idn : mCardIDNCached) {
    if (const CS_CardData* card = idn > 0 ? cards.GetCard(idn) : nullptr)
      sum += card->fighting_power;
  }
  // The sum is 64-bit so that it can be clamped instead of overflowing: a total of 3,000,000,000
  // is shown as 2,147,483,647.
  DeckPower = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  m_FightingPower->set_text(WQX_Text::ConvertNumberTo3DigitComma(DeckPower));
}

uint8_t UICardDeckBase::PagedDeck(int step) const {
  if (mBattleMode == eBattleMode::SoulTower2) return 0;
  const int32_t count = card_decks::DeckCount(mBattleMode);
  if (count < 1) return 0;
  // With three decks, going back from 1 gives 0 and wraps to 3, and going on from 3 gives 4 and
  // wraps to 1. With a single deck both directions return deck 1.
  int next = mNowSelectDeck + step;
  if (next < 1) next = count;
  if (next > count) next = 1;
  return static_cast<uint8_t>(next);
}

// The callback runs after the refresh, so a listener already sees the new deck's cards and power.
// A direct OnRefresh does not call it.
void UICardDeckBase::ChangeDeck(uint8_t deck) {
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

// ---- the deck name

std::string UICardDeckBase::StoredDeckName() const {
  return card_decks::DeckName(mBattleMode, mNowSelectDeck);
}

void UICardDeckBase::SetDeckNameOnEnable(bool is_on) {
  if (!m_DeckNameInput) return;
  m_DeckNameInput->set_enabled(is_on);
  // The collider is switched along with the input, so that a disabled name field does not go on
  // catching touches.
  if (auto* collider = m_DeckNameInput->gameObject().GetComponent<engine::BoxCollider>())
    collider->set_enabled(is_on);
}

void UICardDeckBase::OnDeckNameSelect() {
  if (!m_DeckNameInput || mBattleMode == eBattleMode::SoulTower2) return;
  SoundPort::Get().PlayOneShot("UI_Button_A");
  m_DeckNameInput->set_value(StoredDeckName());
}

void UICardDeckBase::OnDeckNameDeSelect() {
  if (!m_DeckNameInput || mBattleMode == eBattleMode::SoulTower2) return;
  m_DeckNameInput->set_value(StoredDeckName());
}

void UICardDeckBase::OnDeckNameSubmit() {
  if (!m_DeckNameInput || mBattleMode == eBattleMode::SoulTower2) return;
  const std::string input = m_DeckNameInput->value();
  if (card_decks::IsLocal(mBattleMode)) {
    SaveUserData::SaveDeckData* saved = card_decks::SavedDeck(mBattleMode, mNowSelectDeck);
    if (saved == nullptr) return;
    if (input.empty()) {
      m_DeckNameInput->set_value(saved->deckname);
      return;
    }
    // An unchanged name does not cause a write of the save file.
    if (input != saved->deckname) {
      saved->deckname = input;
      card_decks::Save(mBattleMode);
    }
    return;
  }
  const CS_CardDeckData* deck = PlayerCardData::Instance().GetCardDeck(mNowSelectDeck);
  if (deck == nullptr) return;
  if (input.empty()) {
    m_DeckNameInput->set_value(StoredDeckName());
    return;
  }
  if (input == deck->deck_name) return;
  // Locked only after the early returns above, which therefore have nothing to release. From here
  // on each path has to unlock.
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
  // The answer handler takes the deck and the name from these two fields, so they are set before
  // the request goes out.
  mUpdateDeckIdx = mNowSelectDeck;
  mUpdateCardDeckName = input;
  C2G_CardDeckNameChange request;
  request.deck_idx = mNowSelectDeck;
  request.deck_name = input;
  // The panel may be destroyed before the answer arrives; the callback then finds self empty and
  // only releases the input lock.
  engine::Ref<UICardDeckBase> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_CardDeckNameChange, G2C_CardDeckNameChangeAck>(
      request, [self](const G2C_CardDeckNameChangeAck& answer) {
        if (self) {
          self->G2C_CardDeckNameChangeAckHandler(answer);
        } else if (GameMain* main = GameMain::Instance()) {
          main->UnlockInput();
        }
      });
  if (!sent) {
    if (GameMain* main = GameMain::Instance()) main->UnlockInput();
    m_DeckNameInput->set_value(StoredDeckName());
  }
}

void UICardDeckBase::G2C_CardDeckNameChangeAckHandler(const G2C_CardDeckNameChangeAck& answer) {
  // Unlocking comes before the result is looked at, so a refusal releases the input as well.
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
  if (answer.error_message.empty()) {
    PlayerCardData::Instance().UpdateCardDeckName(mUpdateDeckIdx, mUpdateCardDeckName);
    if (m_DeckNameInput) m_DeckNameInput->set_value(mUpdateCardDeckName);
    return;
  }
  POPUP_Message::OpenPopup(answer.error_message, nullptr);
  if (m_DeckNameInput) m_DeckNameInput->set_value(StoredDeckName());
}

void UICardDeckBase::BindCardSlots(UIDraggablePanel2& list, int count,
                                   UICardDeckCardItem::CardClickCallback clicked,
                                   std::function<void()> refreshed) {
  // The refresh callback is kept by the list, so it holds a reference it can test rather than a
  // bare this.
  engine::Ref<UICardDeckBase> self(this);
  list.Init<UICardDeckCardItem>(
      count,
      [clicked = std::move(clicked)](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* slot = row->ItemComponent<UICardDeckCardItem>())
            slot->Init(row->Index() + 1, clicked);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* slot = row->ItemComponent<UICardDeckCardItem>()) slot->Uninit();
        }
      },
      [self, refreshed = std::move(refreshed)](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        // Read at refresh time, so the list has to be refreshed after the cache has been rebuilt
        // for the new rows to appear.
        const std::vector<int32_t>& cards = self->CardIDNCached();
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          if (!row->NeedRefresh || index < 0) continue;
          auto* slot = row->ItemComponent<UICardDeckCardItem>();
          if (slot == nullptr) continue;
          slot->gameObject().set_name("Slot_" + std::to_string(index + 1));
          slot->SlotIDX = index + 1;
          // The cache can be shorter than the list, for instance empty when the server has no such
          // deck; the remaining rows show the empty frame.
          if (index < static_cast<int>(cards.size())) {
            slot->Setup(cards[static_cast<size_t>(index)]);
          } else {
            slot->SetupEmpty();
          }
        }
        if (refreshed) refreshed();
      });
}
