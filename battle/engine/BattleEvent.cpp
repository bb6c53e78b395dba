#include "battle/engine/BattleEvent.h"

#include <algorithm>

#include "battle/engine/Battle.h"
#include "battle/engine/DeckBuilder.h"
#include "kvl/data/Log.h"
#include "net/messages/CS_BattleEventConditionData.h"
#include "net/messages/CS_MonsterCardData.h"

namespace {

bool Contains(const std::vector<std::int32_t>& list, std::int32_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

void BattleEvent::Setup(const CS_BattleEventGroupData& group, std::int32_t account_level) {
  group_ = group;
  account_level_ = account_level;
  fired_.clear();
  waiting_.clear();
  accepted_.clear();
  accept_wait_seconds_ = 0;
}

const CS_BattleEventData* BattleEvent::FindAcceptWaitEvent(std::int32_t idx) const {
  if (!group_ || !Contains(waiting_, idx)) return nullptr;
  for (const CS_BattleEventData& e : group_->event_list) {
    if (e.idx == idx) return &e;
  }
  return nullptr;
}

bool BattleEvent::EventAccept(Battle& battle, std::int32_t idx, bool accepted) {
  const CS_BattleEventData* event = FindAcceptWaitEvent(idx);
  if (event != nullptr) {
    std::erase(waiting_, idx);
    if (accepted) Apply(battle, *event);
  } else {
    KVL::Log::WriteWarning("Battle: an answer to battle event {0}, which is not waiting", idx);
  }
  return !battle.IsFinished();
}

std::optional<CS_BattleEventResultData> BattleEvent::GetAcceptedResult() const {
  if (!group_ || accepted_.empty()) return std::nullopt;
  CS_BattleEventResultData result;
  result.group_idx = group_->group_idx;
  result.accepted_idx_list = accepted_;
  return result;
}

void BattleEvent::OnPlayTime(Battle& battle, double play_seconds) {
  Check(battle, eBATTLE_EVENT_ACTIVE_TYPE::PlayTimeTotal, play_seconds - accept_wait_seconds_);
}

void BattleEvent::OnStepBegin(Battle& battle, std::int32_t enemy_step) {
  Check(battle, eBATTLE_EVENT_ACTIVE_TYPE::StepBegin, enemy_step);
}

void BattleEvent::OnStepFinish(Battle& battle, std::int32_t enemy_step) {
  Check(battle, eBATTLE_EVENT_ACTIVE_TYPE::StepFinish, enemy_step);
}

void BattleEvent::Check(Battle& battle, eBATTLE_EVENT_ACTIVE_TYPE type, double value) {
  if (!group_) return;
  for (const CS_BattleEventData& event : group_->event_list) {
    if (event.active_type != type || Contains(fired_, event.idx)) continue;
    const bool due = type == eBATTLE_EVENT_ACTIVE_TYPE::PlayTimeTotal
                         ? value >= static_cast<double>(event.active_type_value)
                         : static_cast<std::int32_t>(value) ==
                               static_cast<std::int32_t>(event.active_type_value);
    if (!due || !ConditionsPass(battle, event)) continue;
    fired_.push_back(event.idx);
    if (!event.active_message.empty()) {
      waiting_.push_back(event.idx);
      battle.Emit(eBattleActionType::BattleEvent, [&](BattleAction& a) { a.intValue = event.idx; });
    } else {
      Apply(battle, event);
    }
  }
}

bool BattleEvent::ConditionsPass(const Battle& battle, const CS_BattleEventData& event) const {
  if (!event.condition_list) return true;
  for (const CS_BattleEventConditionData& c : *event.condition_list) {
    switch (c.condition_type) {
      case eBATTLE_EVENT_CONDITION_TYPE::S_AccountLevel:
        if (account_level_ < c.min_value || (c.max_value > 0 && account_level_ > c.max_value))
          return false;
        break;
      case eBATTLE_EVENT_CONDITION_TYPE::S_ActiveRate: {
        const CardDeck* own = battle.mPlayerCardDeck_1;
        const double rate = own && own->CardCount() > 0
                                ? static_cast<double>(own->GetAliveCount()) / own->CardCount()
                                : 0;
        if (rate < c.min_value || rate > c.max_value) return false;
        break;
      }
      default:
        break;
    }
  }
  return true;
}

void BattleEvent::Apply(Battle& battle, const CS_BattleEventData& event) {
  accepted_.push_back(event.idx);
  if (event.result_type != eBATTLE_EVENT_RESULT_TYPE::AddStep &&
      event.result_type != eBATTLE_EVENT_RESULT_TYPE::AddMonster) {
    return;  // a direct reward is the page's request
  }
  if (!event.monster_list || event.monster_list->empty()) return;
  const DeckBuilder builder(battle.Content(), battle.mCardConfig);
  if (event.result_type == eBATTLE_EVENT_RESULT_TYPE::AddMonster) {
    for (auto& deck : battle.mEnemyCardDeckList) {
      if (deck->mBegun) continue;
      for (const CS_MonsterCardData& m : *event.monster_list) {
        deck->AddCard(builder.MakeMonster(m, eBATTLE_CARD_TYPE::MonsterEvent));
      }
      for (auto& card : deck->mCardList) card->mBattle = &battle;
      return;
    }
  }
  const std::int32_t step =
      battle.mEnemyCardDeckList.empty() ? 1 : battle.mEnemyCardDeckList.back()->Step + 1;
  auto deck = builder.MakeMonsterDeck(battle.EnemyBattleIndex(), step, *event.monster_list,
                                      eBATTLE_CARD_TYPE::MonsterEvent);
  deck->mDeckType = CardDeck::eDeckType::BattleEventDeck;
  CardDeck::BattleEventSave save;
  save.event_idx = event.idx;
  save.alive_player_card_count =
      battle.mPlayerCardDeck_1 ? battle.mPlayerCardDeck_1->GetAliveCount() : 0;
  deck->mBattleEventSave = save;
  battle.AddEnemyDeck(std::move(deck));
  ++battle.DungeonStageStepMax;
}
