/*
 * Tests the dispatch model through its singleton: which slots are shown, how mission states follow
 * the clock, how the quick setting chooses cards, and when state is replaced or fetched again.
 * Server answers are built by hand and passed straight to the update methods, while the kit moves
 * the time. Tests that choose cards call Own first, because the final check reads the card table
 * and the owned cards, not just the pairs.
 */
#include "player/PlayerDispatchData.h"

#include <gtest/gtest.h>

#include <deque>

#include <string>
#include <vector>

#include "data/CardInfoManager.h"
#include "data/TableFixture_testing.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

using C = eDISPATCH_MISSION_CONDITION_TYPE;
using S = eDISPATCH_MISSION_STATE_TYPE;
const KVL::DateTime kNow = PlayerTestKit::kNow;

// left = true makes a party requirement, false a card place.
CS_DispatchMissionConditionData Condition(C type, int32_t value, bool left) {
  CS_DispatchMissionConditionData c;
  c.condition_type = type;
  c.condition_value = value;
  c.is_condition_left = left;
  return c;
}

// The rows the pairs point at live as long as the test program.
CardPairDataInfo Pair(int32_t idn, int32_t grade, int32_t race, int16_t level = 1) {
  // A deque keeps its elements in place when it grows at the end, so m_Info pointers from earlier
  // calls stay valid. A vector could move the rows.
  static std::deque<CardInfo> rows;
  CardInfo& row = rows.emplace_back();
  row.IDN = idn;
  row.Grade = grade;
  row.RaceType = static_cast<eCARD_RACE_TYPE>(race);
  CardPairDataInfo pair;
  pair.m_Card.emplace();
  pair.m_Card->card_idn = idn;
  pair.m_Card->level = level;
  pair.m_Info = &row;
  return pair;
}

// Only the end time is set, as the state checks read nothing else from the times.
CS_DispatchMissionProgressData Progress(int32_t mission, KVL::DateTime end,
                                        std::vector<int32_t> cards = {}) {
  CS_DispatchMissionProgressData p;
  p.mission_idn = mission;
  p.card_idn_list = std::move(cards);
  p.mission_progress_time.emplace();
  p.mission_progress_time->end_time = end;
  return p;
}

// The kit is declared before the dispatch reference, so it is ready first and is destroyed only
// after the destructor body has run.
class PlayerDispatchDataTest : public ::testing::Test {
 protected:
  ~PlayerDispatchDataTest() override {
    CardInfoManager::ClearInstance();
    // A capture may refer to locals of the test that set it, so it must not outlive that test.
    PlayerNetwork::Capture = nullptr;
  }
  // Owned cards and their rows, as the screens list them.
  std::vector<CardPairDataInfo> Own(std::vector<CardPairDataInfo> pairs) {
    std::vector<CS_CardData> owned;
    std::string rows;
    for (const CardPairDataInfo& p : pairs) {
      owned.push_back(*p.m_Card);
      rows += "<Row IDN=\"" + std::to_string(p.m_Info->IDN) + "\" ID=\"C" +
              std::to_string(p.m_Info->IDN) + "\" Grade=\"" + std::to_string(p.m_Info->Grade) +
              "\" Race=\"" + std::to_string(static_cast<int32_t>(p.m_Info->RaceType)) + "\"/>";
    }
    // The pairs serve CheckCondition, while IsCheckCondition looks up the table and the owned
    // cards by id. Both sources must describe the same cards, or a choice made from the pairs
    // would fail the final check.
    LoadTable<CardInfoManager>(rows);
    PlayerCardData::Instance().UpdateCardList({}, owned, {}, {});
    return pairs;
  }

  PlayerTestKit kit;
  PlayerDispatchData& dispatch = PlayerDispatchData::Instance();
};

TEST_F(PlayerDispatchDataTest, ShownSlotsAndMissionStates) {
  CS_DispatchSlotData open_with, open_without, closed;
  open_with.slot = 1;
  open_with.is_open = true;
  open_without.slot = 2;
  open_without.is_open = true;
  closed.slot = 3;
  dispatch.UpdateSlotDataList(std::vector<CS_DispatchSlotData>{open_with, open_without, closed});
  EXPECT_TRUE(dispatch.ActiveSlotDataList().empty());  // no missions yet: nothing rebuilt
  CS_DispatchMissionData mission;
  mission.dispatch_slot = 1;
  dispatch.UpdateMissionDataList(std::vector<CS_DispatchMissionData>{mission}, kNow);
  ASSERT_EQ(dispatch.ActiveSlotDataList().size(), 2u);
  // Slot 2 is open but has no mission, so slot 3 follows slot 1 directly.
  EXPECT_EQ(dispatch.ActiveSlotDataList()[1].slot, 3);
  // The count covers all open slots, including slot 2, which is not shown.
  EXPECT_EQ(dispatch.OpenSlotCount(), 2);

  dispatch.UpdateMissionProgressDataList(
      std::vector<CS_DispatchMissionProgressData>{Progress(7, kNow.AddSeconds(1), {41})});
  EXPECT_EQ(dispatch.GetStateType(7), S::Progress);
  EXPECT_EQ(dispatch.GetFirstMissionCompleteTime(), kNow.AddSeconds(1));
  EXPECT_TRUE(dispatch.IsMissionProgressCard(41));
  // Lands exactly on the end time, the first moment that counts as complete.
  kit.Advance(1);
  EXPECT_EQ(dispatch.GetStateType(7), S::Complete);
  EXPECT_EQ(dispatch.GetMissionCompleteList(), (std::vector<int32_t>{7}));
  // The only mission has ended, so none is left to wait for.
  EXPECT_EQ(dispatch.GetFirstMissionCompleteTime(), KVL::DateTime::MaxValue());
  EXPECT_EQ(dispatch.GetStateType(8), S::None);
}

TEST_F(PlayerDispatchDataTest, QuickSettingPrefersTheCardThatMeetsTheParty) {
  CS_DispatchMissionData mission;
  // Two places, grade 3 or higher and any card, plus one party requirement: race 2.
  mission.condition_list = std::vector<CS_DispatchMissionConditionData>{
      Condition(C::CardGradePlus, 3, false), Condition(C::None, 0, false),
      Condition(C::CardRace, 2, true)};
  const std::vector<CardPairDataInfo> both =
      Own({Pair(1, 3, 1), Pair(2, 5, 2)});  // B grade 3 race 1, A grade 5 race 2
  // Both cards fit place 1. Card 2 meets the race requirement and scores 1 against 0, so it goes
  // first despite its higher grade; card 1 is left for place 2.
  EXPECT_EQ(dispatch.GetQuickSettingCardIdnList(mission, both, std::nullopt),
            (std::vector<int32_t>{2, 1}));
  EXPECT_TRUE(PlayerDispatchData::IsCheckConditionAll(mission, {2, 1}));
  EXPECT_FALSE(PlayerDispatchData::IsCheckConditionAll(mission, {2}));  // fewer cards than places
  EXPECT_FALSE(PlayerDispatchData::IsCheckConditionAll(mission, {1, 1}));  // no card of race 2
  EXPECT_FALSE(PlayerDispatchData::IsCheckConditionAll(mission, {2, 0}));  // an empty place
  // Only A: place 2 stays empty, so nothing is proposed.
  EXPECT_EQ(dispatch.GetQuickSettingCardIdnList(mission, both, std::vector<int32_t>{1}),
            std::vector<int32_t>{});
  // A card out on a mission is never proposed.
  dispatch.UpdateMissionProgressDataList(
      std::vector<CS_DispatchMissionProgressData>{Progress(9, kNow.AddDays(1), {2})});
  // With card 2 away, card 1 takes place 1 and place 2 finds nobody, so the partial choice is
  // cleared.
  EXPECT_EQ(dispatch.GetQuickSettingCardIdnList(mission, both, std::nullopt),
            std::vector<int32_t>{});
  // No card list at all is told apart from an empty proposal.
  EXPECT_FALSE(
      dispatch.GetQuickSettingCardIdnList(mission, std::nullopt, std::nullopt).has_value());
}

TEST_F(PlayerDispatchDataTest, ARewardTakeAnswerRefreshesTheStateWhateverItsResult) {
  G2C_DispatchInfoGetAck info;
  info.grade = 3;
  // This mission has already ended at kNow, so its reward is due.
  info.mission_progress_data_list =
      std::vector<CS_DispatchMissionProgressData>{Progress(7, kNow, {41})};
  info.mission_data_list = std::vector<CS_DispatchMissionData>{CS_DispatchMissionData{}};
  info.server_time = kNow;
  dispatch.UpdateInfo(info);
  // Taken meanwhile elsewhere: the server's state replaces the held one.
  G2C_DispatchMissionRewardTakeAck refused;
  refused.result = eDispatchResult::AlreadyTaked;
  refused.grade = 4;
  // No progress list is set, which the update treats as no missions in progress.
  refused.mission_data_list = std::vector<CS_DispatchMissionData>(2);
  dispatch.UpdateInfo(refused);
  EXPECT_EQ(dispatch.Grade(), 4);
  // Mission 7 is gone because the missing list replaced the held one.
  EXPECT_EQ(dispatch.GetMissionProgressData(7), nullptr);
  EXPECT_EQ(dispatch.MissionDataList()->size(), 2u);
}

TEST_F(PlayerDispatchDataTest, TheNextDayFetchesAgain) {
  int requests = 0;
  // Counts each request and reports it as handled; the answer is applied by hand below.
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request&) { return ++requests, true; };
  dispatch.LoadDispatch();
  EXPECT_EQ(requests, 1);  // no configuration yet
  G2C_DispatchInfoGetAck info;
  // This becomes the stamp that the date check compares with.
  info.server_time = kNow;
  dispatch.UpdateInfo(info);
  dispatch.LoadDispatch();
  // The configuration is held and the date is the same, so the page opens without a request.
  EXPECT_EQ(requests, 1);
  // Twelve hours are enough only because kNow lies at noon or later; the refresh depends on the
  // date changing, not on the hours passed.
  kit.Advance(12 * 3600);
  EXPECT_TRUE(dispatch.IsNeedRefreshDispatch());
  dispatch.LoadDispatch();
  EXPECT_EQ(requests, 2);
}

}  // namespace
