/*
 * Checks the arena-lab records by building small fixtures by hand and comparing the results with
 * fixed dates and ids. Window supplies the daily hours for the round tests, which ask about the
 * same two windows from different moments of one day. Card builds play cards, with optional
 * equipment, for the duplicate, equality and history checks. The tests share no state, but within
 * a test the record is changed step by step, so the order of the lines matters.
 */
#include <gtest/gtest.h>
#include "net/messages/CS_ArenaLabBattleHistoryCardData.h"
#include "net/messages/CS_ArenaLabModeData_DupCard.h"
#include "net/messages/CS_ArenaLabOpenTimeData.h"
#include "net/messages/CS_ArenaLabPlayCardData.h"
#include "net/messages/CS_ArenaLabPlayData.h"
#include "net/messages/CS_ArenaLabPlayNoteDataDeck.h"
#include "net/messages/CS_ArenaLabRoundData.h"
#include "net/messages/CS_ArenaLabSeasonData.h"

namespace {

using KVL::DateTime;

// The date 2000-01-01 has no effect on the results: the round methods take only the time of day
// and put it on the date they are asked about.
CS_ArenaLabOpenTimeData Window(int beginHour, int endHour) {
  CS_ArenaLabOpenTimeData window;
  window.begin_time = DateTime(2000, 1, 1, beginHour, 0, 0);
  window.end_time = DateTime(2000, 1, 1, endHour, 0, 0);
  return window;
}

TEST(ArenaLabRecordsTest, RoundWindows) {
  CS_ArenaLabRoundData round;
  const DateTime day(2024, 5, 1);
  EXPECT_TRUE(round.IsRoundOpen(day));  // no windows: always open
  // An empty list must behave like an absent one.
  round.daily_open_time_list.emplace();
  EXPECT_TRUE(round.IsRoundOpen(day));
  round.daily_open_time_list = {{Window(10, 12), Window(18, 20)}};
  struct Case {
    int hour, minute;
    bool open;
    DateTime waitBegin, waitEnd;
  };
  const Case cases[] = {
      {9, 0, false, DateTime::MinValue(), DateTime(2024, 5, 1, 10, 0, 0)},
      {10, 0, true, DateTime::MinValue(), DateTime::MinValue()},
      {12, 0, true, DateTime::MinValue(), DateTime::MinValue()},  // both ends included
      {13, 0, false, DateTime(2024, 5, 1, 12, 0, 0), DateTime(2024, 5, 1, 18, 0, 0)},
      {21, 0, false, DateTime(2024, 5, 1, 20, 0, 0), DateTime(2024, 5, 2, 10, 0, 0)},  // tomorrow
  };
  for (const Case& c : cases) {
    DateTime waitBegin, waitEnd, openBegin, openEnd;
    const DateTime now(2024, 5, 1, c.hour, c.minute, 0);
    EXPECT_EQ(round.IsRoundOpen(now, waitBegin, waitEnd, openBegin, openEnd), c.open) << c.hour;
    EXPECT_EQ(waitBegin, c.waitBegin) << c.hour;
    EXPECT_EQ(waitEnd, c.waitEnd) << c.hour;
    // Closed rows are not checked for openBegin. Hour 15 merely separates the two windows, so
    // 10:00 and 12:00 both expect the one starting at 10.
    if (c.open) {
      EXPECT_EQ(openBegin, DateTime(2024, 5, 1, c.hour < 15 ? 10 : 18, 0, 0));
    }
  }
}

TEST(ArenaLabRecordsTest, NextOpenTime) {
  CS_ArenaLabRoundData round;
  round.end_time = DateTime(2024, 5, 1, 19, 0, 0);
  const DateTime seasonEnd(2024, 6, 1);
  // Without a window list there is no start to report, although IsRoundOpen calls such a round
  // open.
  EXPECT_EQ(round.FindNextOpenTime(DateTime(2024, 5, 1, 9, 0, 0), seasonEnd), DateTime::MinValue());
  // The later window is listed first, so the 10:00 answer below shows that the earliest start
  // wins, not the first entry.
  round.daily_open_time_list = {{Window(18, 20), Window(10, 12)}};
  EXPECT_EQ(round.FindNextOpenTime(DateTime(2024, 5, 1, 9, 0, 0), seasonEnd),
            DateTime(2024, 5, 1, 10, 0, 0));
  // Only the start is held against the round's end: 18:00 is before 19:00, and the window's own
  // end at 20:00 does not matter.
  EXPECT_EQ(round.FindNextOpenTime(DateTime(2024, 5, 1, 13, 0, 0), seasonEnd),
            DateTime(2024, 5, 1, 18, 0, 0));
  // At 18:30 one window is running and the other is over, so no start lies ahead today.
  EXPECT_EQ(round.FindNextOpenTime(DateTime(2024, 5, 1, 18, 30, 0), seasonEnd),
            DateTime::MinValue());
  // After the round's end, or the season's: none.
  round.end_time = DateTime(2024, 5, 1, 17, 0, 0);
  EXPECT_EQ(round.FindNextOpenTime(DateTime(2024, 5, 1, 13, 0, 0), seasonEnd),
            DateTime::MinValue());
  // With the round's limit out of the way, the season's end at 15:00 alone rejects the 18:00
  // start.
  round.end_time = DateTime::MaxValue();
  EXPECT_EQ(round.FindNextOpenTime(DateTime(2024, 5, 1, 13, 0, 0), DateTime(2024, 5, 1, 15, 0, 0)),
            DateTime::MinValue());
}

// Each entry of pieces is a socket and an equipment id; the zeros passed on mean no upgrade and no
// first jewel.
CS_ArenaLabPlayCardData Card(int deck, int group, int idn,
                             std::vector<std::pair<int, int>> pieces = {}) {
  CS_ArenaLabPlayCardData card;
  card.deck_idx = static_cast<std::uint8_t>(deck);
  card.deck_group_idx = static_cast<std::uint8_t>(group);
  card.card_idn = idn;
  for (auto [socket, equipment] : pieces) {
    card.AddEquipmentFromDeckCard(static_cast<eEQUIP_SOCKET_TYPE>(socket), equipment, 0, 0);
  }
  return card;
}

TEST(ArenaLabRecordsTest, DuplicateCards) {
  CS_ArenaLabModeData_DupCard mode;
  mode.max_duplicate = 1;
  EXPECT_EQ(mode.CheckValid({}), 0);
  // Idn 7 appears twice in different decks, which is over a limit of 1 but within a limit of 2.
  const std::vector<CS_ArenaLabPlayCardData> cards = {Card(1, 1, 7), Card(2, 1, 8), Card(3, 1, 7)};
  EXPECT_EQ(mode.CheckValid(cards), -1);
  mode.max_duplicate = 2;
  EXPECT_EQ(mode.CheckValid(cards), 0);
}

TEST(ArenaLabRecordsTest, PlayDataCardEquality) {
  CS_ArenaLabPlayData play;
  EXPECT_TRUE(play.IsCardEqual(std::nullopt));
  EXPECT_FALSE(play.IsCardEqual(std::vector<CS_ArenaLabPlayCardData>{}));
  play.card_list = {{Card(1, 1, 7, {{1, 100}, {2, 200}}), Card(2, 2, 8)}};
  // Matched by deck index and group, pieces by socket, whatever the order.
  EXPECT_TRUE(play.IsCardEqual(std::vector{Card(2, 2, 8), Card(1, 1, 7, {{2, 200}, {1, 100}})}));
  // The cards pair up, but socket 1 holds 101 instead of 100.
  EXPECT_FALSE(play.IsCardEqual(std::vector{Card(2, 2, 8), Card(1, 1, 7, {{2, 200}, {1, 101}})}));
  // Card 8 has group 1 instead of 2, so no partner is found for it.
  EXPECT_FALSE(play.IsCardEqual(std::vector{Card(2, 1, 8), Card(1, 1, 7, {{1, 100}, {2, 200}})}));
  // The one card given does match; the differing list sizes decide.
  EXPECT_FALSE(play.IsCardEqual(std::vector{Card(1, 1, 7, {{1, 100}, {2, 200}})}));
}

TEST(ArenaLabRecordsTest, SeasonAndNoteHelpers) {
  CS_ArenaLabSeasonData season;
  EXPECT_FALSE(season.IsDeckTypeDual());
  season.mode_pointcard_data.emplace().deck_type = eARENALAB_DeckType::Dual;
  EXPECT_TRUE(season.IsDeckTypeDual());
  season.flags = eArenaLabSeasonFlag::BanDisabled;
  // One shared bit is enough for HasFlag, so a mask with an extra, unset flag still passes.
  EXPECT_TRUE(
      season.HasFlag(eArenaLabSeasonFlag::BanDisabled | eArenaLabSeasonFlag::NotUsePlayNote));
  EXPECT_FALSE(season.HasFlag(eArenaLabSeasonFlag::NotUsePlayNote));

  CS_ArenaLabPlayNoteDataDeck deck;
  deck.AddCreatorNickName("a");
  deck.AddCreatorNickName("b");
  EXPECT_EQ(deck.creator_nickname, "a\nb");

  CS_ArenaLabBattleHistoryCardData history;
  // The cast assigns only the play-card part, leaving the history's own fields alone.
  static_cast<CS_ArenaLabPlayCardData&>(history) = Card(2, 1, 9, {{3, 300}});
  history.card_hp_per = 0.5f;
  // Setting card_hp_per above must not affect the converted card.
  EXPECT_EQ(history.ToArenaLabPlayerCard(), Card(2, 1, 9, {{3, 300}}));
}

}  // namespace
