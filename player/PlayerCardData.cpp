/*
 * Keeps the logged-in account's cards, pieces, decks and card-related server settings in memory,
 * and answers lookups and rankings over them. Login fills the configuration first and the lists
 * second; later server answers go through the Update and Remove methods. Cards and pieces share
 * one entry per idn in entries_, while index_ maps an idn to its place plus two flag bits, and
 * cardOrder_ and pieceOrder_ hold the display order. A change to an entry's has_card or has_piece
 * therefore has to reach the index through Reflag and the matching order list as well. Timed data,
 * such as extraction refreshes and drop rates, is judged against TolvTime::REAL_TIME.
 */
#include "player/PlayerCardData.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/CardInfoManager.h"
#include "data/GameCalculator.h"
#include "kvl/data/EnumNames.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerEventData.h"
#include "player/PlayerUiPort.h"

// ---- login and lists

void PlayerCardData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  cardConfig_ = ack.card_config;
  // The calculator reads the multipliers and ability rules of this configuration.
  GameCalculator::Instance().g_CS_CARD_CONFIG = ack.card_config;
  extractionConfig_ = ack.cardpiece_extraction_config;
  pieceConfigs_ = ack.cardpiece_configs;
  deckGuideConfigs_ = ack.card_deckguide_config_list;
  // The sorted copy comes from the previous configuration, so it is emptied here and stays empty
  // until MakeCardDeckGuideList builds it again from the guides just stored.
  deckGuideList_.clear();
  // The server's filter changes last one login: the table's own filters come back first.
  CardInfoManager& cards = CardInfoManager::Instance();
  cards.ResetManageFilterToOriginal();
  cards.ResetCardFilterToOriginal();
  if (ack.card_config.filter_update_list) {
    for (const CS_CardFilterUpdateData& update : *ack.card_config.filter_update_list) {
      CardInfo* info = cards.GetInfoByIntKey(update.idn);
      if (info == nullptr) continue;
      // A negative value leaves that filter as the table has it, while 0 is a real value and is
      // applied. The two filters are independent, so one update can change just one of them.
      if (update.manage_filter >= 0) info->UpdateManageFilter(update.manage_filter);
      if (update.card_filter >= 0) info->UpdateCardFilter(update.card_filter);
    }
  }
}

void PlayerCardData::SetupFromLogin2(const G2C_AccountLogin2Ack& ack) {
  UpdateCardList(ack.card_deck_list, ack.card_data_list, ack.card_piece_list, ack.card_maked_list);
}

// Rebuilds everything from scratch, so pointers handed out earlier by GetCard, GetCardPiece or
// GetCardDeck are invalid afterwards.
void PlayerCardData::UpdateCardList(const std::vector<CS_CardDeckData>& decks,
                                    const std::vector<CS_CardData>& cards,
                                    const std::vector<CS_CardPieceData>& pieces,
                                    const std::vector<CS_CardMakedRecordData>& made) {
  decks_ = decks;
  made_ = made;
  entries_.clear();
  index_.Clear();
  // The sum is an upper bound, since an idn present in both lists takes one entry. Reserving it
  // keeps entries_ from reallocating while the two loops fill it.
  entries_.reserve(cards.size() + pieces.size());
  index_.Reserve(cards.size() + pieces.size());
  cardOrder_.clear();
  pieceOrder_.clear();
  // A server list that repeats an idn keeps its first record.
  for (const CS_CardData& card : cards) {
    Entry& entry = EntryOf(card.card_idn);
    if (entry.has_card) continue;
    entry.card = card;
    entry.has_card = true;
    // EntryOf registers a new entry with no flag bits, and GetCard trusts the bits alone, so the
    // card stays invisible until this call.
    Reflag(entry);
    cardOrder_.push_back(card.card_idn);
  }
  for (const CS_CardPieceData& piece : pieces) {
    // If the idn already came with the cards, this returns that same entry, and Reflag then writes
    // both bits.
    Entry& entry = EntryOf(piece.card_idn);
    if (entry.has_piece) continue;
    entry.piece = piece;
    entry.has_piece = true;
    Reflag(entry);
    pieceOrder_.push_back(piece.card_idn);
  }
}

PlayerCardData::Entry* PlayerCardData::FindEntry(int32_t card_idn) {
  const uint32_t slot = index_.Find(card_idn);
  // The miss has to be ruled out before masking, because the mask would turn kNone into an
  // ordinary-looking place. The pointer lasts only until entries_ grows or DropIfEmpty moves an
  // entry.
  return slot == CardIdnIndex::kNone ? nullptr : &entries_[slot & kAtMask];
}

void PlayerCardData::Reflag(const Entry& entry) {
  // The place comes from pointer distance, so the argument must be an element of entries_ itself
  // and not a copy. An entry at place 3 holding only a card is stored as 3 | 1<<30; with a piece
  // record too, bit 31 is added. Places must stay below 1<<30 to keep clear of the flags.
  const uint32_t at = static_cast<uint32_t>(&entry - entries_.data());
  index_.Set(entry.card_idn,
             at | (entry.has_card ? kHasCard : 0) | (entry.has_piece ? kHasPiece : 0));
}

// Finds or creates the entry for an idn. A created one holds neither record, so the caller must
// set has_card or has_piece and then call Reflag. Creation can reallocate entries_, which
// invalidates entry, card and piece pointers taken before.
PlayerCardData::Entry& PlayerCardData::EntryOf(int32_t card_idn) {
  if (Entry* entry = FindEntry(card_idn)) return *entry;
  // The current size is the place the new entry is about to get, so it has to be read before
  // emplace_back.
  index_.Set(card_idn, static_cast<uint32_t>(entries_.size()));
  Entry& entry = entries_.emplace_back();
  entry.card_idn = card_idn;
  return entry;
}

// Frees an entry that holds neither record, in constant time and without keeping entries_ in
// order; display order lives in the separate order lists. It reads the flags from the index, not
// from the entry, so Reflag must have run after the last flag change.
void PlayerCardData::DropIfEmpty(int32_t card_idn) {
  const uint32_t slot = index_.Find(card_idn);
  if (slot == CardIdnIndex::kNone || (slot & (kHasCard | kHasPiece)) != 0) return;
  // The last entry takes the freed place.
  const uint32_t at = slot & kAtMask;
  index_.Erase(card_idn);
  // With 5 entries and place 1 freed, the entry at place 4 moves to place 1 and its index value is
  // rewritten before the tail is popped. When the freed entry is itself the last, there is nothing
  // to move, and a self-move is avoided.
  if (at + 1 != entries_.size()) {
    entries_[at] = std::move(entries_.back());
    Reflag(entries_[at]);
  }
  entries_.pop_back();
}

std::vector<const CS_CardData*> PlayerCardData::CardList() const {
  std::vector<const CS_CardData*> list;
  list.reserve(cardOrder_.size());
  // cardOrder_ holds an idn exactly while its entry has a card, so GetCard finds a record for each
  // one. Callers dereference these pointers without a null check, which makes that pairing a rule
  // to keep.
  for (const int32_t idn : cardOrder_) list.push_back(GetCard(idn));
  return list;
}

std::vector<const CS_CardPieceData*> PlayerCardData::CardPieceList() const {
  std::vector<const CS_CardPieceData*> list;
  list.reserve(pieceOrder_.size());
  for (const int32_t idn : pieceOrder_) list.push_back(GetCardPiece(idn));
  return list;
}

void PlayerCardData::AfterCardsChanged() {
  PlayerUiPort::Get().IconAlarmAllUpdate();
}

// ---- decks

CS_CardDeckData* PlayerCardData::GetCardDeck(int32_t deck_idx) {
  for (CS_CardDeckData& deck : decks_) {
    if (deck.deck_idx == deck_idx) return &deck;
  }
  if (deck_idx < 1 || deck_idx > cardConfig_.default_deck_count) return nullptr;
  CS_CardDeckData deck;
  deck.deck_idx = static_cast<uint8_t>(deck_idx);
  decks_.push_back(deck);
  return &decks_.back();
}

std::vector<int32_t> PlayerCardData::GetDeckCardList(int32_t deck_idx) const {
  // Being const, this never creates a deck. One that was never touched gives an empty list, while
  // one that was reset gives three zeros.
  for (const CS_CardDeckData& deck : decks_) {
    if (deck.deck_idx == deck_idx) return {deck.card_idn_1, deck.card_idn_2, deck.card_idn_3};
  }
  return {};
}

std::vector<int32_t> PlayerCardData::FindInDecks(int32_t card_idn) const {
  std::vector<int32_t> found;
  // An idn of 0 stands for an empty slot, so it is not looked up as a card.
  if (card_idn == 0) return found;
  for (const CS_CardDeckData& deck : decks_) {
    if (deck.IsInDeck(card_idn)) found.push_back(deck.deck_idx);
  }
  return found;
}

const CS_CardDeckData* PlayerCardData::FindBestPowerDeck() const {
  const CS_CardDeckData* best = nullptr;
  // Starting at -1 lets a deck with a total of 0 be chosen, so null comes back only when there are
  // no decks. The strict comparison keeps the earlier deck on a tie: totals 0, 500, 500 pick the
  // second.
  int64_t bestPower = -1;
  for (const CS_CardDeckData& deck : decks_) {
    int64_t power = 0;
    for (const int32_t idn : {deck.card_idn_1, deck.card_idn_2, deck.card_idn_3}) {
      // Empty slots and cards no longer owned add nothing to the sum.
      if (const CS_CardData* card = GetCard(idn)) power += card->fighting_power;
    }
    if (power > bestPower) {
      best = &deck;
      bestPower = power;
    }
  }
  return best;
}

void PlayerCardData::UpdateCardDeck(const CS_CardDeckShort& short_deck) {
  CS_CardDeckData* deck = GetCardDeck(short_deck.deck_idx);
  if (deck == nullptr) return;
  deck->card_idn_1 = short_deck.card_idn_1;
  deck->card_idn_2 = short_deck.card_idn_2;
  deck->card_idn_3 = short_deck.card_idn_3;
}

void PlayerCardData::UpdateCardDeck(int32_t deck_idx, int32_t position, int32_t card_idn) {
  CS_CardDeckData* deck = GetCardDeck(deck_idx);
  // The position is checked before the write because the last branch below takes everything other
  // than 1 and 2 as slot 3. The deck lookup comes first, so a valid index creates its deck even
  // when the position is refused.
  if (deck == nullptr || !CS_CardDeckData::CheckCorrectCardPosition(position)) return;
  (position == 1   ? deck->card_idn_1
   : position == 2 ? deck->card_idn_2
                   : deck->card_idn_3) = card_idn;
}

void PlayerCardData::UpdateCardDeckReset(int32_t deck_idx) {
  CS_CardDeckData* deck = GetCardDeck(deck_idx);
  if (deck == nullptr) return;
  // Only the slots are emptied; the deck and its name remain.
  deck->card_idn_1 = deck->card_idn_2 = deck->card_idn_3 = 0;
}

void PlayerCardData::UpdateCardDeckName(int32_t deck_idx, const std::string& deck_name) {
  if (CS_CardDeckData* deck = GetCardDeck(deck_idx)) deck->deck_name = deck_name;
}

// ---- cards

void PlayerCardData::AddNewCard(int32_t card_idn) {
  // The two lists receive the same marks but are cleared separately through ClearNewCards, so
  // seeing a card in one view leaves it new in the other.
  for (std::vector<int32_t>* list : {&newCards_, &newCardsForKeyCard_}) {
    if (std::find(list->begin(), list->end(), card_idn) == list->end()) list->push_back(card_idn);
  }
}

void PlayerCardData::RemovePieceRecord(int32_t card_idn) {
  Entry* entry = FindEntry(card_idn);
  if (entry == nullptr || !entry->has_piece) return;
  entry->piece = CS_CardPieceData{};
  entry->has_piece = false;
  // The index must show the cleared flag before DropIfEmpty reads it. The entry itself survives if
  // it still holds a card; otherwise it is freed and the pointer must not be used again.
  Reflag(*entry);
  std::erase(pieceOrder_, card_idn);
  DropIfEmpty(card_idn);
}

void PlayerCardData::UpdateCard(const CS_CardData& card) {
  if (CS_CardData* held = GetCard(card.card_idn)) {
    // UpdateCardEquipment passes the held record itself, in which case the data is already in
    // place and copying is skipped.
    if (held != &card) *held = card;
  } else {
    Entry& entry = EntryOf(card.card_idn);
    entry.card = card;
    entry.has_card = true;
    Reflag(entry);
    cardOrder_.push_back(card.card_idn);
    AddNewCard(card.card_idn);
    // The piece record goes last, once the card bit is in the index, so that DropIfEmpty keeps the
    // shared entry. From here on the card's pieces are counted in its own card_piece field.
    RemovePieceRecord(card.card_idn);
  }
  AfterCardsChanged();
}

void PlayerCardData::RemoveCard(int32_t card_idn) {
  Entry* entry = FindEntry(card_idn);
  if (entry == nullptr || !entry->has_card) return;
  // This is a reference into the entry, so the enchant counts have to be added to the made record
  // before the card is blanked further down.
  const CS_CardData& card = entry->card;
  CS_CardMakedRecordData* record = nullptr;
  for (CS_CardMakedRecordData& held : made_) {
    if (held.card_idn == card_idn) record = &held;
  }
  if (record == nullptr) {
    record = &made_.emplace_back();
    record->card_idn = card_idn;
  }
  // The sum is capped at 255 before narrowing to eight bits: 250 + 10 is stored as 255, where a
  // plain cast would wrap to 4.
  record->enchant_count = static_cast<uint8_t>(std::min(255, record->enchant_count + card.enchant));
  record->enchant_plus_count =
      static_cast<uint8_t>(std::min(255, record->enchant_plus_count + card.enchantplus));
  entry->card = CS_CardData{};
  entry->has_card = false;
  Reflag(*entry);
  std::erase(cardOrder_, card_idn);
  DropIfEmpty(card_idn);
  // A removed card must not keep HasNewCard or HasNewCardForKeyCardSet true.
  std::erase(newCards_, card_idn);
  std::erase(newCardsForKeyCard_, card_idn);
}

// Like the other single-field updates below, this ignores cards that are not owned and creates no
// record.
void PlayerCardData::UpdateEnchantExp(int32_t card_idn, int32_t enchant_exp) {
  if (CS_CardData* card = GetCard(card_idn)) card->enchant_exp = enchant_exp;
}

void PlayerCardData::UpdateCardExp(const CS_CardExpData& exp) {
  if (CS_CardData* card = GetCard(exp.card_idn)) card->exp = exp.exp;
}

void PlayerCardData::UpdateCardExpLevel(const CS_CardExpData_Level& exp) {
  CS_CardData* card = GetCard(exp.card_idn);
  if (card == nullptr) return;
  card->exp = exp.exp;
  card->level = exp.level;
  card->level_prev_exp = exp.level_prev_exp;
  card->level_next_exp = exp.level_next_exp;
}

void PlayerCardData::UpdateCardAttribute(int32_t card_idn, eCARD_ATTRIBUTE_FLAG attribute) {
  if (CS_CardData* card = GetCard(card_idn)) card->attribute = attribute;
}

std::optional<CS_EquipmentExpandData> PlayerCardData::RemoveCardEquipment(int32_t card_idn,
                                                                          int32_t fighting_power,
                                                                          int32_t expand_idn) {
  CS_CardData* card = GetCard(card_idn);
  if (card == nullptr) return std::nullopt;
  // The new fighting power is stored before the piece is looked for, so it takes effect even when
  // the method then returns nothing.
  card->fighting_power = fighting_power;
  if (!card->equipment_list) return std::nullopt;
  auto& list = *card->equipment_list;
  const auto worn = std::find_if(
      list.begin(), list.end(),
      [&](const CS_EquipmentExpandData& piece) { return piece.expand_idn == expand_idn; });
  if (worn == list.end()) return std::nullopt;
  // The piece is moved into a local because the list element is about to be erased, and the caller
  // receives this copy.
  CS_EquipmentExpandData removed = std::move(*worn);
  card->UpdateEquipmentExpand(&removed, true);
  std::erase_if(
      list, [&](const CS_EquipmentExpandData& piece) { return piece.expand_idn == expand_idn; });
  return removed;
}

void PlayerCardData::UpdateCardEquipment(int32_t card_idn, int32_t fighting_power,
                                         const CS_EquipmentExpandData& piece) {
  CS_CardData* card = GetCard(card_idn);
  if (card == nullptr) return;
  card->fighting_power = fighting_power;
  card->UpdateEquipmentExpand(&piece, false);
  // The card is the held record, so UpdateCard copies nothing and adds no new mark; the call
  // serves to refresh the icon alarms.
  UpdateCard(*card);
}

std::vector<const CS_CardData*> PlayerCardData::GetTopCardList(int32_t count) const {
  std::vector<const CS_CardData*> sorted = CardList();
  // Breaking ties by the lower idn gives a fixed order that does not depend on when cards were
  // gained. GetTopCard uses the same rule and must agree with it.
  std::stable_sort(sorted.begin(), sorted.end(), [](const CS_CardData* a, const CS_CardData* b) {
    return a->fighting_power != b->fighting_power ? a->fighting_power > b->fighting_power
                                                  : a->card_idn < b->card_idn;
  });
  // A negative count returns the full sorted list, and 0 returns an empty one.
  if (count >= 0 && sorted.size() > static_cast<size_t>(count))
    sorted.resize(static_cast<size_t>(count));
  return sorted;
}

const CS_CardData* PlayerCardData::GetTopCard(int32_t min_level) const {
  const CS_CardData* best = nullptr;
  // One pass finds what the first element of the sorted list would be among cards of sufficient
  // level, without sorting.
  for (const CS_CardData* card : CardList()) {
    if (card->level < min_level) continue;
    if (best == nullptr || card->fighting_power > best->fighting_power ||
        (card->fighting_power == best->fighting_power && card->card_idn < best->card_idn)) {
      best = card;
    }
  }
  return best;
}

int32_t PlayerCardData::GetTopCardLevel() const {
  // Order is irrelevant for a maximum, so the entries are read directly. The result is 0 when no
  // card is owned.
  int32_t top = 0;
  for (const Entry& entry : entries_) {
    if (entry.has_card) top = std::max<int32_t>(top, entry.card.level);
  }
  return top;
}

// ---- pieces

const CS_CardPieceData* PlayerCardData::GetCardPiece(int32_t card_idn) const {
  const uint32_t slot = index_.Find(card_idn);
  return slot == CardIdnIndex::kNone || (slot & kHasPiece) == 0 ? nullptr
                                                                : &entries_[slot & kAtMask].piece;
}

int64_t PlayerCardData::GetAllCardPieceCount() const {
  // Pieces of an owned card sit on the card and the others in piece records, so both are added.
  // The 64-bit total leaves room for many large counts.
  int64_t total = 0;
  for (const Entry& entry : entries_) {
    if (entry.has_piece) total += entry.piece.piece_count;
    if (entry.has_card) total += entry.card.card_piece;
  }
  return total;
}

// Routes a new count to where it belongs. For an owned card only piece_count is taken; for any
// other card the whole record is replaced, or removed when the count is 0 or less. The count is
// absolute, not an amount to add.
void PlayerCardData::UpdateCardPiece(const CS_CardPieceData& piece) {
  if (CS_CardData* card = GetCard(piece.card_idn)) {
    card->card_piece = piece.piece_count;
  } else if (piece.piece_count <= 0) {
    RemovePieceRecord(piece.card_idn);
  } else {
    Entry& entry = EntryOf(piece.card_idn);
    // This has to be tested before has_piece is set below, otherwise a new record would never
    // enter pieceOrder_ and CardPieceList would miss it.
    if (!entry.has_piece) pieceOrder_.push_back(piece.card_idn);
    entry.piece = piece;
    entry.has_piece = true;
    Reflag(entry);
  }
  AfterCardsChanged();
}

void PlayerCardData::UpdateCardPieceShort(const CS_CardPieceShortData& piece) {
  CS_CardPieceData full;
  full.card_idn = piece.card_idn;
  full.piece_count = piece.piece_count;
  // UpdateCardPiece replaces the whole record, so the held product_piece_count is carried over
  // here; without this a plain count change would reset it.
  if (const CS_CardPieceData* held = GetCardPiece(piece.card_idn))
    full.product_piece_count = held->product_piece_count;
  UpdateCardPiece(full);
}

void PlayerCardData::RemoveCardPieceAll(const std::vector<int32_t>& card_idns) {
  for (const int32_t idn : card_idns) {
    if (CS_CardData* card = GetCard(idn)) {
      card->card_piece = 0;
    } else {
      RemovePieceRecord(idn);
    }
  }
}

// ---- made records

bool PlayerCardData::IsMakedRecordCard(int32_t card_idn) const {
  // RemoveCard leaves a made record behind, so a card given up still answers true.
  return GetCard(card_idn) != nullptr || GetMakedRecordData(card_idn) != nullptr;
}

const CS_CardMakedRecordData* PlayerCardData::GetMakedRecordData(int32_t card_idn) const {
  for (const CS_CardMakedRecordData& record : made_) {
    if (record.card_idn == card_idn) return &record;
  }
  return nullptr;
}

// ---- new marks

bool PlayerCardData::IsNewCard(int32_t card_idn, bool key_card_list) const {
  const std::vector<int32_t>& list = key_card_list ? newCardsForKeyCard_ : newCards_;
  return std::find(list.begin(), list.end(), card_idn) != list.end();
}

void PlayerCardData::ClearNewCards(bool key_card_list) {
  (key_card_list ? newCardsForKeyCard_ : newCards_).clear();
}

// ---- card-piece extraction

const CS_CardPieceExtractionGuaranteeInfo* PlayerCardData::GetCardPieceExtractionGuranteeInfo(
    int32_t grade) const {
  for (const CS_CardPieceExtractionGuaranteeInfo& info : guarantees_) {
    if (info.grade == grade) return &info;
  }
  return nullptr;
}

void PlayerCardData::UpdateCardExtractionList(
    KVL::DateTime refresh_time, int32_t refresh_count,
    const std::optional<std::vector<CS_CardPieceExtractionGuaranteeInfo>>& list) {
  refreshTime_ = refresh_time;
  refreshCount_ = refresh_count;
  // With no list or an empty one, the guarantees already held stay in use.
  if (list && !list->empty()) guarantees_ = *list;
  WaitingCardPieceExtractionRefresh = false;
  HasRefreshCardPieceExtraction = false;
}

KVL::TimeSpan PlayerCardData::GetLeftCardpieceExtractionRefreshTime() const {
  // MinValue marks that no refresh time was ever stored, so no due time is computed from it. With
  // a stored time the span turns negative once the refresh is overdue.
  if (refreshTime_ == KVL::DateTime::MinValue()) return KVL::TimeSpan::MaxValue();
  return refreshTime_.AddHours(extractionConfig_.cpextraction_maintain_hour) -
         TolvTime::REAL_TIME();
}

// This query also changes state. With a stored time of 08:00 and 6 maintain hours, a call at 15:00
// finds 14:00 passed, stores 14:00 and sets the waiting mark. The next call sees 20:00 as due and
// still answers true from the mark, until UpdateCardExtractionList clears it.
bool PlayerCardData::IsCardpieceExtractionRefreshTime() {
  if (refreshTime_ == KVL::DateTime::MinValue()) return false;
  const KVL::DateTime due = refreshTime_.AddHours(extractionConfig_.cpextraction_maintain_hour);
  // The comparison is strict, so the exact due moment does not count as passed. One call moves the
  // time by a single interval, however many have gone by.
  if (due < TolvTime::REAL_TIME()) {
    refreshTime_ = due;
    WaitingCardPieceExtractionRefresh = true;
    return true;
  }
  return WaitingCardPieceExtractionRefresh;
}

int32_t PlayerCardData::GetCardPieceExtractionRefreshCount() const {
  if (refreshTime_ == KVL::DateTime::MinValue()) return 0;
  return TolvTime::CalcDaysFromNow(refreshTime_) < 1 ? refreshCount_ : 0;
}

CS_Point PlayerCardData::GetCardPieceExtracionRefreshPoint(int32_t count) const {
  CS_Point point;
  point.point_type = extractionConfig_.cpextraction_point_type;
  // The price grows linearly: with a base of 100 and an increment of 50, count 0 costs 100 and
  // count 2 costs 200. The count is used as given, without a limit.
  point.point =
      extractionConfig_.cpextraction_point + count * extractionConfig_.cpextraction_inc_point;
  return point;
}

const CS_GachaProductDetailData* PlayerCardData::GetCardPieceExtractionProductDetail(
    int32_t grade) const {
  const auto found = productDetails_.find(grade);
  return found == productDetails_.end() ? nullptr : &found->second;
}

void PlayerCardData::UpdateCardPieceExtractionProductDetail(
    bool reset, int32_t grade, const std::optional<CS_GachaProductDetailData>& detail) {
  // Without data and without reset, the detail held for the grade stays. When data is given, reset
  // makes no difference and the old detail is replaced.
  if (!detail) {
    if (reset) productDetails_.erase(grade);
    return;
  }
  productDetails_[grade] = *detail;
}

const CS_CardPieceConfig* PlayerCardData::GetCardPieceConfig(int32_t grade) const {
  for (const CS_CardPieceConfig& config : pieceConfigs_) {
    if (config.grade == grade) return &config;
  }
  return nullptr;
}

// ---- extraction drops and enchant plus

void PlayerCardData::UpdateCardExtractionDropExpInfo(
    bool reset, KVL::DateTime end_time,
    const std::optional<std::vector<CS_CardExtractionDropExpInfo>>& exp,
    const std::optional<std::vector<CS_CardExtractionDropUnEquipCostInfo>>& unequip,
    const std::optional<std::vector<CS_CardExtractionDropEnchantPlus>>& enchant_plus) {
  dropFetchTime_ = TolvTime::REAL_TIME();
  dropEndTime_ = end_time;
  // Without reset only the times move on and the held rates remain valid until the new end. With
  // reset, a list that is not given replaces the old one too, and its lookups then return 0.
  if (reset) {
    dropExp_ = exp;
    dropUnEquip_ = unequip;
    dropEnchantPlus_ = enchant_plus;
  }
  mNeedUpdateCardExtractionInfo = false;
}

bool PlayerCardData::NeedCardExtractionDropInfoInfoGet() const {
  // At the exact end time the rates already count as expired.
  return mNeedUpdateCardExtractionInfo || dropFetchTime_ == KVL::DateTime::MinValue() ||
         dropEndTime_ <= TolvTime::REAL_TIME();
}

namespace {

// The first entry that lists the card, or its grade, or is flagged HasAll.
template <class Entry, class Rate>
float FindDropRate(const std::optional<std::vector<Entry>>& list, int32_t card_idn, int32_t grade,
                   Rate rate) {
  // List order decides, not how specific an entry is. If the first entry covers grade 3 at 0.1 and
  // the second names card 77 at 0.5, card 77 of grade 3 gets 0.1. An entry flagged HasAll
  // therefore hides everything after it.
  if (!list) return 0.0f;
  for (const Entry& entry : *list) {
    const bool byCard =
        entry.card_idns && std::find(entry.card_idns->begin(), entry.card_idns->end(), card_idn) !=
                               entry.card_idns->end();
    const bool byGrade = entry.card_grades &&
                         std::find(entry.card_grades->begin(), entry.card_grades->end(), grade) !=
                             entry.card_grades->end();
    if (byCard || byGrade || HasAnyFlag(entry.flags, eCardExtractionDropExpFlags::HasAll))
      return rate(entry);
  }
  return 0.0f;
}

}  // namespace

float PlayerCardData::FindCardExtractionDropExp(int32_t card_idn, int32_t grade) const {
  return FindDropRate(dropExp_, card_idn, grade,
                      [](const CS_CardExtractionDropExpInfo& e) { return e.drop_rate; });
}

float PlayerCardData::FindCardExtractionDropUnEquipCost(int32_t card_idn, int32_t grade) const {
  return FindDropRate(
      dropUnEquip_, card_idn, grade,
      [](const CS_CardExtractionDropUnEquipCostInfo& e) { return e.drop_equip_cost_rate; });
}

float PlayerCardData::FindCardExtractionDropEnchantPlusMaterial(int32_t card_idn,
                                                                int32_t grade) const {
  return FindDropRate(
      dropEnchantPlus_, card_idn, grade,
      [](const CS_CardExtractionDropEnchantPlus& e) { return e.drop_material_rate; });
}

void PlayerCardData::UpdateEnchatPlusData(
    const std::optional<std::vector<CS_CardEnchantPlus>>& list,
    const std::optional<std::vector<CS_CardEnchantPlusBonusCardPiece>>& bonus) {
  // A list that is not given keeps the one held, so an answer carrying just one of them does not
  // erase the other.
  if (list) enchantPlusList_ = list;
  if (bonus) enchantPlusBonus_ = bonus;
}

const CS_CardEnchantPlus* PlayerCardData::GetEnchantPlus(int32_t card_grade) const {
  // Null means either that no list is held or that no entry covers the grade;
  // NeedForceUpdateEnchantPlusInfo tells the two apart.
  if (!enchantPlusList_) return nullptr;
  for (const CS_CardEnchantPlus& entry : *enchantPlusList_) {
    if (entry.card_grade_list &&
        std::find(entry.card_grade_list->begin(), entry.card_grade_list->end(), card_grade) !=
            entry.card_grade_list->end()) {
      return &entry;
    }
  }
  return nullptr;
}

// ---- deck guides

void PlayerCardData::MakeCardDeckGuideList() {
  // Sorting works on a copy, so deckGuideConfigs_ keeps the login's order for
  // GetCardDeckGuideData, where the first match wins. Guides of equal order stay in that same
  // sequence.
  deckGuideList_ = deckGuideConfigs_;
  std::stable_sort(deckGuideList_.begin(), deckGuideList_.end(),
                   [](const CS_CardDeckGuideConfig& a, const CS_CardDeckGuideConfig& b) {
                     return a.order > b.order;
                   });
}

const CS_CardDeckGuideConfig* PlayerCardData::GetCardDeckGuideData(int32_t card_idn) const {
  for (const CS_CardDeckGuideConfig& guide : deckGuideConfigs_) {
    if (guide.card_idn == card_idn) return &guide;
  }
  return nullptr;
}

bool PlayerCardData::CheckCardDeckGuide(const std::vector<CS_RewardData>& rewards,
                                        std::function<void(int button_id)> callback) {
  const CS_UEventDayMissionInfo* event =
      PlayerEventData::Instance().GetUEventDayMissionInfo(PlayerEventData::NEW_ADVENTURER_IDN);
  // Without the event, or once it has expired, nothing is opened and no guide is marked as shown.
  if (event == nullptr || event->IsExpired(TolvTime::REAL_TIME())) return false;
  bool opened = false;
  for (const CS_RewardData& reward : rewards) {
    if (reward.reward_type != eREWARD_TYPE::CardIDN) continue;
    const CS_CardDeckGuideConfig* guide = GetCardDeckGuideData(reward.reward_value);
    if (guide == nullptr) continue;
    if (std::find(deckGuidesShown_.begin(), deckGuidesShown_.end(), guide->card_idn) !=
        deckGuidesShown_.end())
      continue;
    // The callback goes to the first popup that opens.
    std::function<void(int)> handed = opened ? nullptr : callback;
    // The callback was copied, not moved, from the parameter, so a popup that fails to open does
    // not use it up and the next one can still receive it. A failed guide is not recorded as shown
    // and can be tried again later.
    if (!PlayerUiPort::Get().OpenDeckGuide(*guide, std::move(handed))) continue;
    deckGuidesShown_.push_back(guide->card_idn);
    opened = true;
  }
  return opened;
}

// ---- names

std::string PlayerCardData::GetRaceName(eCARD_RACE_TYPE race) {
  // The text key is built from the enumerator's name, so renaming an enumerator also changes which
  // localised text is found.
  return GlobalData::GetLocalizeText("COMMON_CardRace_" +
                                     std::string(KVL::EnumText::ToString(race)));
}

std::string PlayerCardData::GetCardTypeName(eCARD_TYPE card_type) {
  return GlobalData::GetLocalizeText("COMMON_CardType_" +
                                     std::string(KVL::EnumText::ToString(card_type)));
}

// ---- battle display

std::string PlayerCardData::ActiveTimeToString(float seconds) const {
  const float base = cardConfig_.card_active_time_base;
  // The comparisons are written in negated form so that NaN also ends up here, and isfinite stops
  // an infinite time from showing as 0%.
  if (!(seconds > 0.0f) || !(base > 0.0f) || !std::isfinite(seconds)) return "-";
  // A base of 3 seconds against a fill time of 2 gives 150%: a shorter time means a higher
  // percentage.
  return KVL::Format("{0}%", std::lround(static_cast<double>(base) / seconds * 100.0));
}

std::string PlayerCardData::ActiveTimeDesc(float seconds) {
  // A time beyond any gauge (a table's error) stays within the text's integer seconds.
  const double clamped = seconds > 0.0f ? std::min(static_cast<double>(seconds), 1e9) : 0.0;
  // Rounding to whole milliseconds before splitting carries properly into the seconds: 1.9996
  // becomes 2000, shown as 2 seconds and 0 milliseconds, never 1 second and 1000. The cap of 1e9
  // seconds keeps the later cast within int.
  const long long millis = std::llround(clamped * 1000.0);
  return TolvTime::ParserBySec(static_cast<int>(millis / 1000), static_cast<int>(millis % 1000),
                               true);
}

float PlayerCardData::StatusFuncMinMaxData::CalcValue(float value) const {
  // A bound that is not set is skipped. For the EvadeRate row, -0.1 becomes 0 and 0.7 becomes 0.5,
  // while 0.3 passes unchanged.
  if (min && value < *min) value = *min;
  if (max && value > *max) value = *max;
  return value;
}

const std::vector<PlayerCardData::StatusFuncMinMaxData>&
PlayerCardData::StatusFunctionMinMaxList() {
  // Built once on the first call and returned by reference, so callers may keep pointers to the
  // rows. The function names are views of string literals and last as long as the program; a name
  // built at run time would dangle here.
  static const std::vector<StatusFuncMinMaxData> rows = {
      {"RatioActiveTime", 0.5f, std::nullopt},
      {"RatioSkillTime", 0.5f, std::nullopt},
      {"HitRate", 0.0f, std::nullopt},
      {"EvadeRate", 0.0f, 0.5f},
      {"CounterRate", 0.0f, std::nullopt},
      {"BlockRate", 0.0f, std::nullopt},
      {"CriticalRate", 0.0f, std::nullopt},
      {"RatioCriticalAmp", std::nullopt, std::nullopt},
      {"RatioElastic", 0.0f, std::nullopt},
      {"RatioHeal", 0.0f, std::nullopt},
      {"RatioRecover", 0.0f, std::nullopt},
      {"IncDamage", std::nullopt, std::nullopt},
      {"DecDamage", std::nullopt, std::nullopt},
      {"RatioHPDrain", std::nullopt, std::nullopt},
      {"RatioDamageReflection", std::nullopt, std::nullopt},
      {"ImmuneWeaken", 0.0f, std::nullopt},
      {"ImmuneDotDamage", 0.0f, std::nullopt},
      {"ImmuneStun", 0.0f, std::nullopt},
      {"ImmuneSleep", 0.0f, std::nullopt},
      {"ImmuneSilence", 0.0f, std::nullopt},
      {"ImmuneExhaust", 0.0f, std::nullopt},
      {"ImmuneFreeze", 0.0f, std::nullopt},
      {"ImmuneInstantKill", 0.0f, std::nullopt},
      {"ImmuneMarkerDamage", 0.0f, std::nullopt},
      {"ImmuneMarkerState", 0.0f, std::nullopt},
      {"ImmuneMarkerDeBuff", 0.0f, std::nullopt},
  };
  return rows;
}

// The header declares this instantiation extern, so other sources rely on the code generated here;
// removing the line would leave them with unresolved symbols at link time.
template class PlayerDataSingleton<PlayerCardData>;
