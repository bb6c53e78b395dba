// Operations of the arena-lab records.
#include <algorithm>

#include "net/messages/CS_ArenaLabBattleHistoryCardData.h"
#include "net/messages/CS_ArenaLabModeData_DupCard.h"
#include "net/messages/CS_ArenaLabOpenTimeData.h"
#include "net/messages/CS_ArenaLabPlayCardData.h"
#include "net/messages/CS_ArenaLabPlayData.h"
#include "net/messages/CS_ArenaLabPlayNoteDataDeck.h"
#include "net/messages/CS_ArenaLabRoundData.h"
#include "net/messages/CS_ArenaLabSeasonData.h"
#include "net/messages/CS_CardBaseOfferData.h"
#include "net/messages/RecordTime.h"

using KVL::DateTime;

// A season without point-card mode data is never dual.
bool CS_ArenaLabSeasonData::IsDeckTypeDual() const {
  return mode_pointcard_data && mode_pointcard_data->deck_type == eARENALAB_DeckType::Dual;
}

// Returns 0 when valid and -1 when some card_idn occurs more than max_duplicate times. Each card
// is counted against the whole span, itself included, so a limit of 1 means no repeats. An empty
// span is valid.
int CS_ArenaLabModeData_DupCard::CheckValid(std::span<const CS_ArenaLabPlayCardData> cards) const {
  for (const CS_ArenaLabPlayCardData& card : cards) {
    const auto same = std::count_if(
        cards.begin(), cards.end(),
        [&](const CS_ArenaLabPlayCardData& c) { return c.card_idn == card.card_idn; });
    if (same > max_duplicate) return -1;
  }
  return 0;
}

// deck_idx is not compared here; IsCardEqual has already paired the cards by it.
bool CS_ArenaLabPlayCardData::IsEqual(const CS_ArenaLabPlayCardData& other) const {
  return deck_group_idx == other.deck_group_idx && CS_CardBaseOfferData::IsEqual(other);
}

// Compares two card lists without regard to order, pairing cards by deck_idx and deck_group_idx.
// With the sizes equal and each pair of indices unique in its list, searching in one direction is
// enough.
bool CS_ArenaLabPlayData::IsCardEqual(
    const std::optional<std::vector<CS_ArenaLabPlayCardData>>& cards) const {
  // Two absent lists are equal, but an absent list differs from an empty one.
  if (!card_list || !cards) return !card_list && !cards;
  if (card_list->size() != cards->size()) return false;
  for (const CS_ArenaLabPlayCardData& held : *card_list) {
    const auto match =
        std::find_if(cards->begin(), cards->end(), [&](const CS_ArenaLabPlayCardData& c) {
          return c.deck_idx == held.deck_idx && c.deck_group_idx == held.deck_group_idx;
        });
    if (match == cards->end() || !held.IsEqual(*match)) return false;
  }
  return true;
}

// Fills a fresh play card with these four fields only, so the history's own values, such as
// card_hp_per, are left behind.
CS_ArenaLabPlayCardData CS_ArenaLabBattleHistoryCardData::ToArenaLabPlayerCard() const {
  CS_ArenaLabPlayCardData card;
  card.deck_group_idx = deck_group_idx;
  card.deck_idx = deck_idx;
  card.card_idn = card_idn;
  card.equipment_list = equipment_list;
  return card;
}

void CS_ArenaLabPlayNoteDataDeck::AddCreatorNickName(std::string_view name) {
  // The first name goes in without a separator, so the text never starts with a line break unless
  // a name does.
  if (creator_nickname.empty()) {
    creator_nickname = name;
  } else {
    creator_nickname.append("\n").append(name);
  }
}

// Each window's time of day is placed on the date of now, with both ends included. With windows
// 10-12 and 18-20, 13:00 gives a wait from 12:00 to 18:00. Read the wait pair only when the result
// is false: at 19:00 the first window has already set waitBegin to 12:00.
bool CS_ArenaLabRoundData::IsRoundOpen(DateTime now, DateTime& waitBegin, DateTime& waitEnd,
                                       DateTime& openBegin, DateTime& openEnd) const {
  waitBegin = waitEnd = openBegin = openEnd = DateTime::MinValue();
  if (!daily_open_time_list || daily_open_time_list->empty()) return true;
  bool haveWaitBegin = false;
  bool haveWaitEnd = false;
  for (const CS_ArenaLabOpenTimeData& window : *daily_open_time_list) {
    const DateTime begin = record_time::At(now, window.begin_time);
    const DateTime end = record_time::At(now, window.end_time);
    if (begin <= now && now <= end) {
      openBegin = begin;
      openEnd = end;
      return true;
    }
    if (now > end && (!haveWaitBegin || end > waitBegin)) {
      waitBegin = end;
      haveWaitBegin = true;
    }
    // The flag is needed because waitEnd starts at MinValue, which no begin could undercut.
    if (now < begin && (!haveWaitEnd || begin < waitEnd)) {
      waitEnd = begin;
      haveWaitEnd = true;
    }
  }
  // All of today's windows are over, so the wait runs into tomorrow and ends at the first listed
  // window's begin.
  if (haveWaitBegin && !haveWaitEnd) {
    waitEnd = record_time::NextDayAt(now, daily_open_time_list->front().begin_time);
  }
  return false;
}

bool CS_ArenaLabRoundData::IsRoundOpen(DateTime now) const {
  DateTime a, b, c, d;
  return IsRoundOpen(now, a, b, c, d);
}

// Looks only at today's windows and returns the earliest start strictly after now, or MinValue if
// there is none. A window that is already running does not count.
DateTime CS_ArenaLabRoundData::FindNextOpenTime(DateTime now, DateTime seasonEnd) const {
  std::optional<DateTime> next;
  if (daily_open_time_list) {
    for (const CS_ArenaLabOpenTimeData& window : *daily_open_time_list) {
      const DateTime begin = record_time::At(now, window.begin_time);
      const DateTime end = record_time::At(now, window.end_time);
      if (begin > now && end >= now && (!next || begin < *next)) next = begin;
    }
  }
  // A start exactly at the round's or season's end is still accepted.
  if (!next || *next > end_time || *next > seasonEnd) return DateTime::MinValue();
  return *next;
}
