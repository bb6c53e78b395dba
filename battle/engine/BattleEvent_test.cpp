#include "battle/engine/BattleEvent.h"

#include <gtest/gtest.h>

#include "battle/engine/BattleTestKit_test.h"
#include "net/messages/CS_BattleEventConditionData.h"

namespace {

using namespace battle_test;

CS_BattleEventData Event(std::int32_t idx, eBATTLE_EVENT_ACTIVE_TYPE type, float value,
                         const char* message) {
  CS_BattleEventData e;
  e.idx = idx;
  e.active_type = type;
  e.active_type_value = value;
  e.active_message = message;
  e.result_type = eBATTLE_EVENT_RESULT_TYPE::AddStep;
  CS_MonsterCardData m;
  static_cast<CS_CardBaseData&>(m) = Stats(301, 500, 50, 10, 10);
  e.monster_list = std::vector<CS_MonsterCardData>{m};
  return e;
}

TEST(BattleEventTest, EventsFireOnceWhenTheirConditionsPass) {
  Kit kit;
  auto b = kit.Make(eBattleMode::EventDungeon, {Stats(101, 1000, 100, 0, 100)},
                    {{Stats(201, 1000, 100, 0, 100)}});
  CS_BattleEventGroupData group;
  group.group_idx = 4;
  group.event_list.push_back(Event(1, eBATTLE_EVENT_ACTIVE_TYPE::PlayTimeTotal, 2, ""));
  group.event_list.push_back(
      Event(2, eBATTLE_EVENT_ACTIVE_TYPE::PlayTimeTotal, 3, "Help arrives!"));
  CS_BattleEventData gated = Event(3, eBATTLE_EVENT_ACTIVE_TYPE::PlayTimeTotal, 1, "");
  CS_BattleEventConditionData level;
  level.condition_type = eBATTLE_EVENT_CONDITION_TYPE::S_AccountLevel;
  level.min_value = 50;
  gated.condition_list = std::vector<CS_BattleEventConditionData>{level};
  group.event_list.push_back(gated);
  b->mBattleEvent.Setup(group, 20);
  b->Begin(1);
  b->ClearActions();
  b->mBattlePlayTimeRealStart = true;
  const KVL::DateTime now;
  b->TickReal(2.5f, now);  // event 1 applies silently: a new enemy step
  EXPECT_EQ(b->mEnemyCardDeckList.size(), 2u);
  EXPECT_EQ(b->mEnemyCardDeckList.back()->mDeckType, CardDeck::eDeckType::BattleEventDeck);
  EXPECT_EQ(b->mEnemyCardDeckList.back()->mCardList[0]->m_BattleCardType,
            eBATTLE_CARD_TYPE::MonsterEvent);
  EXPECT_TRUE(b->mBattleActionList.empty());
  b->TickReal(1, now);  // event 2 waits for the player's answer
  ASSERT_EQ(b->mBattleActionList.size(), 1u);
  EXPECT_EQ(b->mBattleActionList[0]->intValue, 2);
  ASSERT_NE(b->mBattleEvent.FindAcceptWaitEvent(2), nullptr);
  EXPECT_TRUE(b->mBattleEvent.EventAccept(*b, 2, true));
  EXPECT_EQ(b->mBattleEvent.FindAcceptWaitEvent(2), nullptr);
  EXPECT_EQ(b->mEnemyCardDeckList.size(), 3u);
  const auto result = b->mBattleEvent.GetAcceptedResult();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->group_idx, 4);
  EXPECT_EQ(result->accepted_idx_list,
            (std::vector<std::int32_t>{1, 2}));  // 3 never passed its level check
  b->TickReal(5, now);
  EXPECT_EQ(b->mBattleActionList.size(), 1u);  // nothing fires twice
}

}  // namespace
