#pragma once
// The arena lab's play notes as the play-note popup reads them: per season its info and, per
// round and category, the rows fetched so far.
#include <cstdint>
#include <optional>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_ArenaLabPlayNoteDataCard.h"
#include "net/messages/CS_ArenaLabPlayNoteDataDeck.h"
#include "net/messages/CS_ArenaLabPlayNoteSeasonInfo.h"

struct ArenaLabPlayNoteRoundBase {
  int32_t m_RoundIDX = 0;
  // The server has sent the last page.
  bool m_IsUpdateEnd = false;
  // After it the cached pages are stale.
  KVL::DateTime m_NextUpdate = KVL::DateTime::MinValue();
};

struct ArenaLabPlayNoteRoundCard : ArenaLabPlayNoteRoundBase {
  std::vector<CS_ArenaLabPlayNoteDataCard> m_CardList;
};

struct ArenaLabPlayNoteRoundDeck : ArenaLabPlayNoteRoundBase {
  std::vector<CS_ArenaLabPlayNoteDataDeck> m_DeckList;
};

struct ArenaLabPlayNoteSeason {
  int32_t m_SeasonIDX = 0;
  std::optional<CS_ArenaLabPlayNoteSeasonInfo> m_SeasonInfo;
  std::optional<std::vector<ArenaLabPlayNoteRoundCard>> m_EnterCardList;
  std::optional<std::vector<ArenaLabPlayNoteRoundDeck>> m_WinDeckList;
  std::optional<std::vector<ArenaLabPlayNoteRoundDeck>> m_CompleteWinDeckList;
};
