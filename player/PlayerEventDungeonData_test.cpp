/*
 * Checks the entry, deck, card and battle-report rules of the event dungeon store by feeding it
 * server answers and reading back results and toasts. The fixture applies a list answer and then a
 * detail answer, so a test starts with main dungeon 10 and its linked variant 11 cached. Tests
 * that need other conditions send a further answer or call the update methods directly. Text is
 * checked through a recording UI port and a small string table, and time moves only through the
 * test kit's clock.
 */
#include "player/PlayerEventDungeonData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CardInfoManager.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

using C = eEVENTDUNGEON_ENTER_CONDITION_TYPE;

// Records toasts in order, so a test can compare the last text or prove that nothing was shown.
struct Toasts : PlayerUiPort {
  std::vector<std::string> shown;
  void ShowToast(const std::string& text) override { shown.push_back(text); }
};

// Card rows of grade 3, one per (IDN, race) pair.
void CardRows(const std::vector<std::pair<int32_t, int32_t>>& idn_race) {
  std::string rows;
  for (auto [idn, race] : idn_race) {
    rows += "<Row IDN=\"" + std::to_string(idn) + "\" ID=\"C" + std::to_string(idn) +
            "\" Grade=\"3\" Race=\"" + std::to_string(race) + "\"/>";
  }
  LoadTable<CardInfoManager>(rows);
}

// Range conditions use min and max, list conditions use values. Without values the list stays
// nullopt, which is not the same as an empty list.
CS_EventDungeonEnterConditionData Condition(C type, uint8_t min, uint8_t max,
                                            std::optional<std::vector<int32_t>> values = {}) {
  CS_EventDungeonEnterConditionData c;
  c.condition_type = type;
  c.min_value = min;
  c.max_value = max;
  c.value_list = std::move(values);
  return c;
}

// The condition list is assigned even when no conditions are given, so it is present but empty.
// Dungeon 11 relies on this: the fallback to the main dungeon has to work for an empty list too.
CS_EventDungeonDataShort Short(int32_t idn,
                               std::vector<CS_EventDungeonEnterConditionData> conditions = {}) {
  CS_EventDungeonDataShort s;
  s.dungeon_idn = idn;
  s.enter_condtion_list = std::move(conditions);
  s.dungeon_name = idn == 10 ? "Main" : "";
  return s;
}

// A non-zero main makes the record a linked dungeon. The link flag and the main idn are set
// together so they can't disagree.
CS_EventDungeonData Detail(int32_t idn, int32_t main = 0, uint8_t daily_max = 0) {
  CS_EventDungeonData d;
  d.dungeon_idn = idn;
  d.is_linked_dungeon = main != 0;
  d.main_dungeon_idn = main;
  d.entrance_data.daily_max_enter = daily_max;
  return d;
}

CS_CardData Card(int32_t idn, int16_t level, uint8_t enchant = 0) {
  CS_CardData card;
  card.card_idn = idn;
  card.level = level;
  card.enchant = enchant;
  return card;
}

// Members are built before the constructor body runs, so kit and events exist when the body
// applies its answers. ui only borrows the port: the installed unique_ptr owns it, and the pointer
// must not be used after the port is reset.
class PlayerEventDungeonDataTest : public ::testing::Test {
 protected:
  PlayerEventDungeonDataTest() {
    auto port = std::make_unique<Toasts>();
    // The raw pointer has to be taken before the move, which leaves port empty.
    ui = port.get();
    PlayerUiPort::Install(std::move(port));
    // Only the texts compared word for word are loaded. Other keys are shown as the key itself,
    // which is what the daily limit test expects.
    LoadStringTable({{"PAGE_EventDungeon_EnterCondition_CardCount_Alarm", "count {0}"},
                     {"PAGE_EventDungeon_EnterCondition_CardGrade_Alarm", "grade {0}"},
                     {"COMMON_CardGrade_4", "Epic"},
                     {"COMMON_CardGrade_5", "Legend"}});
    // Main dungeon 10 and its linked variant 11 in one list entry.
    G2C_EventDungeonListGetAck list;
    list.is_reset = true;
    CS_EventDungeonListData entry;
    entry.dungeon_idn = 10;
    entry.dungeon_short_data_list = {Short(10, {Condition(C::CardCount, 1, 3)}), Short(11)};
    list.event_dungeon_list = std::vector<CS_EventDungeonListData>{entry};
    events.Apply(list);
    G2C_EventDungeonDataGetAck details;
    details.event_dungeon_data_list =
        std::vector<CS_EventDungeonData>{Detail(10, 0, 3), Detail(11, 10)};
    events.Apply(details);
  }
  ~PlayerEventDungeonDataTest() override {
    // The UI port, the card table and the string table are shared by the whole process. Left in
    // place they would reach the next test.
    PlayerUiPort::Reset();
    CardInfoManager::ClearInstance();
    KVL::ClientStringData::ClearInstance();
  }

  PlayerTestKit kit;
  Toasts* ui = nullptr;
  PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
};

TEST_F(PlayerEventDungeonDataTest, ALinkedDungeonCountsAgainstItsMainDungeon) {
  // Three plays use up the daily maximum of 3 on dungeon 10. The entry check is made for 11, whose
  // own record has a maximum of 0, so the refusal must come from the main dungeon.
  events.UpdatePlayData(10, 3, 0);
  EXPECT_FALSE(events.CheckDungeonEntry(11, nullptr));
  EXPECT_EQ(ui->shown.back(), "PAGE_EventDungeon_IsNotAvailableDailyMaxCount");

  CS_GameBuffData buff;  // raises the daily limit by a third: 3 -> 4
  buff.buff_type = eGameBuffType::EventDungeonDailyEnterMax;
  // 3 plus 33.4 percent is 4.002, just enough for a whole fourth entry, so three used plays are
  // below the limit again.
  buff.buff_value = 33.4f;
  buff.end_time = KVL::DateTime::MaxValue();
  PlayerGameBuffData::Instance().UpdateBuff(std::vector<CS_GameBuffData>{buff});
  int answered = -1;
  EXPECT_TRUE(events.CheckDungeonEntry(11, [&](int button) { answered = button; }));
  EXPECT_EQ(answered, 1);  // no point cost: the callback goes on at once
  EXPECT_FALSE(events.CheckDungeonEntry(99, nullptr));  // not cached: silent
}

TEST_F(PlayerEventDungeonDataTest, DeckConditionsShowTheFailingCondition) {
  PlayerCardData::Instance().UpdateCardList(
      {}, {Card(1, 10), Card(2, 20), Card(3, 30), Card(4, 40)}, {}, {});
  CardRows({{1, 1}, {2, 1}, {3, 1}, {4, 1}});
  // Four cards break the 1 to 3 card count, and the range fills the {0} of the alarm text. Two
  // cards pass below.
  EXPECT_FALSE(events.IsAvailableDeck(10, {1, 2, 3, 4}));
  EXPECT_EQ(ui->shown.back(), "count 1 ~ 3");
  EXPECT_TRUE(events.IsAvailableDeck(10, {1, 2}));
  // The linked dungeon has an empty list of its own: the main dungeon's applies.
  EXPECT_FALSE(events.IsAvailableDeck(11, {1, 2, 3, 4}));

  // Dungeon 20 gets a full record but no list entry, so the deck check finds the dungeon and no
  // conditions for it.
  CS_EventDungeonData graded = Detail(20);
  events.UpdateDataCached(std::vector<CS_EventDungeonData>{graded});
  G2C_EventDungeonListGetAck list;
  list.is_reset = false;  // only the time: the caches stay
  events.Apply(list);
  EXPECT_NE(events.GetDungeonData(20), nullptr);
  EXPECT_TRUE(events.IsAvailableDeck(20, {1, 2, 3, 4}));  // no list entry: no conditions

  // Grades 4 and 5 are looked up as COMMON_CardGrade_4 and COMMON_CardGrade_5 and joined with a
  // comma. A range with equal ends, as in the next alarm, prints one number instead of "3 ~ 3".
  CS_EventDungeonEnterConditionData grade =
      Condition(C::CardGrade, 0, 0, std::vector<int32_t>{4, 5});
  PlayerEventDungeonData::ErrConditionAlarm(grade);
  EXPECT_EQ(ui->shown.back(), "grade Epic,Legend");
  PlayerEventDungeonData::ErrConditionAlarm(Condition(C::CardCount, 3, 3));
  EXPECT_EQ(ui->shown.back(), "count 3");
}

// Race and level are judged per card, while the card count of 9 is passed over: card 1 at level 15
// is accepted on its own.
TEST_F(PlayerEventDungeonDataTest, CardConditionsOnOneCard) {
  CS_EventDungeonListData entry;
  entry.dungeon_idn = 30;
  entry.dungeon_short_data_list = {
      Short(30, {Condition(C::CardRace, 0, 0, std::vector<int32_t>{2}),
                 Condition(C::CardLevel, 10, 20), Condition(C::CardCount, 9, 9)})};
  G2C_EventDungeonListGetAck list;
  list.is_reset = true;
  list.event_dungeon_list = std::vector<CS_EventDungeonListData>{entry};
  events.Apply(list);
  events.UpdateDataCached(std::vector<CS_EventDungeonData>{Detail(30)});
  // Card 1 has the wanted race 2 and fails only by level 25. Card 2 has race 1, and card 7 has no
  // row at all, which must count as a refusal.
  CardRows({{1, 2}, {2, 1}});
  struct Case {
    int32_t card;
    int32_t level;
    bool ok;
  };
  for (const Case& c :
       {Case{1, 15, true}, Case{1, 25, false}, Case{2, 15, false}, Case{7, 15, false}}) {
    SCOPED_TRACE(c.card);
    EXPECT_EQ(events.IsAvailableCard(30, c.card, c.level, 0), c.ok);
  }
  // Unlike the deck check, the single card check refuses without a toast.
  EXPECT_TRUE(ui->shown.empty());

  const CS_EventDungeonDataShort* main = nullptr;
  const CS_EventDungeonDataShort* own = events.GetEventDungeonDataShort(30, main);
  // Card 2 misses the race, but levels 15 and 12 both lie within 10 to 20, so the level condition
  // is returned. The result points into the record's own list, hence the address comparison.
  EXPECT_EQ(PlayerEventDungeonData::IsEnableEnterConditionData(own, {Card(2, 15), Card(1, 12)}),
            &(*own->enter_condtion_list)[1]);
  EXPECT_EQ(PlayerEventDungeonData::IsEnableEnterConditionData(own, {Card(2, 15), Card(1, 30)}),
            nullptr);
}

TEST_F(PlayerEventDungeonDataTest, ShortRecordsFallBackToTheMainDungeon) {
  const CS_EventDungeonDataShort* main = nullptr;
  const CS_EventDungeonDataShort* own = events.GetEventDungeonDataShort(11, main);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->dungeon_idn, 10);
  EXPECT_EQ(PlayerEventDungeonData::GetDungeonName(own, main), "Main");
  // main still points at dungeon 10 from the call above, so this also proves that a failed lookup
  // resets the out parameter.
  EXPECT_EQ(events.GetEventDungeonDataShort(12, main), nullptr);
  EXPECT_EQ(main, nullptr);
}

TEST_F(PlayerEventDungeonDataTest, OnlyATimeDefeatConditionReportsALostBattle) {
  CS_EventDungeonData alive = Detail(40);
  CS_EventDungeonWinConditionData condition;
  condition.condition_type = eEVENTDUNGEON_WIN_CONDITION_TYPE::AliveCard;
  alive.win_condition_list = std::vector<CS_EventDungeonWinConditionData>{condition};
  // Copied before the second condition is added: 40 has AliveCard alone, 41 has AliveCard and
  // TimeDefeat.
  CS_EventDungeonData timed = alive;
  timed.dungeon_idn = 41;
  condition.condition_type = eEVENTDUNGEON_WIN_CONDITION_TYPE::TimeDefeat;
  timed.win_condition_list->push_back(condition);
  events.UpdateDataCached(std::vector<CS_EventDungeonData>{alive, timed});
  // Three living cards don't help a lost battle in 40. In 41 the loss is reported once enemies
  // were defeated: 2 is enough, 0 is not.
  EXPECT_FALSE(events.CheckWinCondition(false, 40, 3, 2));
  EXPECT_TRUE(events.CheckWinCondition(false, 41, 0, 2));
  EXPECT_FALSE(events.CheckWinCondition(false, 41, 0, 0));
  EXPECT_TRUE(events.CheckWinCondition(false, 10, 0, 0));  // no conditions
  EXPECT_TRUE(events.CheckWinCondition(true, 40, 0, 0));
  EXPECT_TRUE(events.IsExistWinCondition(41, eEVENTDUNGEON_WIN_CONDITION_TYPE::TimeDefeat));
}

TEST_F(PlayerEventDungeonDataTest, ANewDayAsksForTheWholeListAgain) {
  EXPECT_FALSE(events.IsListUpdateAll());
  // The two steps straddle midnight: 43199 seconds end one second before it, and two more pass it.
  // The day changes although barely twelve hours have gone by.
  kit.Advance(12 * 3600 - 1);
  EXPECT_FALSE(events.IsNeedReset());
  kit.Advance(2);  // one second after midnight
  EXPECT_TRUE(events.IsNeedReset());
  EXPECT_TRUE(events.IsListUpdateAll());

  G2C_EventDungeonBattleFinishedAck finished;
  finished.finish_data.play_data_dungeon_idn = 10;
  finished.finish_data.daily_play_count = 2;
  // A failed win condition must leave the play counts alone, so no entry appears for dungeon 10
  // until the flag is cleared.
  finished.is_win_condition_failed = true;
  events.Apply(finished);
  EXPECT_EQ(events.GetPlayData(10), nullptr);
  finished.is_win_condition_failed = false;
  events.Apply(finished);
  EXPECT_EQ(events.GetPlayData(10)->daily_play_count, 2);
  // Logging out through the manager has to reach this store and empty the play counts as well as
  // the list.
  PlayerDataBaseManager::ClearFromLogout();
  EXPECT_EQ(events.GetPlayData(10), nullptr);
  EXPECT_FALSE(events.ListCached().has_value());
}

}  // namespace
