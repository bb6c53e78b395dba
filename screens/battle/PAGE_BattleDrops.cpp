// The soul tower's floor step (its result request, the floor's drops, the next floor or the end),
// the guild crack boss's hit drops and the raid's step reward and final result.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/GameMain.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/DeckBuilder.h"
#include "data/RaidInfo.h"
#include "data/RaidInfoManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "framework/core/WaitEventDelegate.h"
#include "net/dispatch/Network.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleSteps.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_Text.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/PopupBattleDefeatProperty.h"
#include "screens/results/PopupBattleResultProperty.h"
#include "ui/PopupManager.h"

namespace {

using battle_steps::LockInput;
using battle_steps::UnlockInput;
using battle_steps::WaitUntilDone;

// Lends out raw pointers in the order of the list. The list keeps ownership, so the result may be
// used only while its decks live.
std::vector<CardDeck*> DeckViews(const std::vector<std::unique_ptr<CardDeck>>& decks) {
  std::vector<CardDeck*> views;
  for (const auto& deck : decks) views.push_back(deck.get());
  return views;
}

}  // namespace

// ---- the soul tower's floor ----

engine::Task PAGE_Battle::SoulTowerStep(ActionRoutine* routine) {
  // Needs a live battle, as the pointer is not tested. The step sends the cleared floor, waits for
  // the answer, plays its rewards and then either adds the next enemy deck or ends the battle.
  Battle& battle = *mBattle;
  WaitEventDelegate* wait = routine->wait.get();
  // The page keeps a share of the wait so that G2C_SoulTowerNextFloorAckHandler can reach it. The
  // count added below stands for the outstanding answer, and the handler takes it off again.
  mWaitForStageStepNetwork = routine->wait;
  wait->IgnoreWaitingTimeout = true;
  wait->IncrementWaitCount();
  CardDeck* own = battle.mPlayerCardDeck_1;
  const CardDeck* beaten = battle.GetLastDefeatEnemyDeck();
  C2G_SoulTowerNextFloor request;
  // For this action floatValue holds the number of the cleared floor.
  request.clear_floor = static_cast<std::int32_t>(routine->action->floatValue);
  request.soultower_key = PlayerSoulTowerData::Instance().SoulTowerKey();
  if (own != nullptr) {
    request.card_stat_sync_list = own->CollectAllCardStatusSyncClient();
    if (!own->mMarkUsedHistoryDataList.empty())
      request.marker_used_history_list = own->mMarkUsedHistoryDataList;
  }
  // The times come from the enemy deck just beaten, so they describe this floor; without such a
  // deck they keep their defaults.
  if (beaten != nullptr) {
    request.clear_time_seconds = static_cast<float>(beaten->BattleTime_PlayTotal);
    request.clear_activetime_seconds = static_cast<float>(beaten->BattleTime_ActiveTotal);
    request.clear_time_include_pause_seconds =
        static_cast<float>(beaten->BattleTime_PlayTotalIncludePause);
  }
  // The request is captured by value. A repeated send therefore carries the same card status and
  // mark history, even though the deck's history is cleared right after the first one.
  const auto send = [this, request] {
    engine::Ref<PAGE_Battle> self(*this);
    Network::Instance().SendAwaitedPacket<C2G_SoulTowerNextFloor, G2C_SoulTowerNextFloorAck>(
        request, [self](const G2C_SoulTowerNextFloorAck& ack) {
          if (PAGE_Battle* page = self.get()) page->G2C_SoulTowerNextFloorAckHandler(ack);
        });
  };
  PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
  // Cleared before the first send, so that a flag set during the wait belongs to this request. The
  // wait below gets the flag, the test for an answer and the send itself.
  tower.IsRelogin = false;
  send();
  // The play clock is held while the answer is awaited and the rewards play; it runs again only
  // when a next floor is to be opened.
  battle.Time_PlayTotal_Pause = true;
  if (own != nullptr) own->ClearMarkHistory();
  engine::Task waiting = battle_steps::WaitForStepAnswer(
      wait, tower.IsRelogin, [this] { return mSoulTowerStepPacket != nullptr; }, send);
  co_await waiting;
  LockInput();
  // With the page's share dropped, an answer coming after this point finds no wait to count down.
  mWaitForStageStepNetwork.reset();
  // Moving the packet out leaves the member empty; otherwise the next floor's wait would take this
  // old answer for its own.
  const std::shared_ptr<G2C_SoulTowerNextFloorAck> answer = std::move(mSoulTowerStepPacket);
  if (answer) {
    co_await _Process_BattleReward(wait, *answer);
    // A next floor needs an unfinished run, at least one monster and loaded content data. If one
    // of these is missing, the battle ends as SoulTowerFinished.
    if (!answer->is_finished && answer->monster_card_list && !answer->monster_card_list->empty() &&
        BattleData::Instance().mContent != nullptr) {
      battle.Time_PlayTotal_Pause = false;
      const DeckBuilder builder(*BattleData::Instance().mContent, battle.mCardConfig);
      std::unique_ptr<CardDeck> next = builder.MakeMonsterDeck(
          static_cast<std::uint8_t>(battle.EnemyBattleIndex()), answer->next_floor,
          *answer->monster_card_list, eBATTLE_CARD_TYPE::Monster);
      // A deck without cards would leave the player facing no enemy, so it ends the run as well. A
      // filled deck passes into the battle's ownership.
      if (next != nullptr && next->CardCount() > 0) {
        battle.AddEnemyDeckAndNextBattle(answer->next_floor, std::move(next));
      } else {
        engine::Log::Warning("PAGE_Battle: the next floor's monsters could not be made");
        battle.ForcedBattleFinished(1, eBATTLE_FORCED_FINISHED_REASON::SoulTowerFinished, -1);
      }
    } else {
      battle.ForcedBattleFinished(1, eBATTLE_FORCED_FINISHED_REASON::SoulTowerFinished, -1);
    }
  }
}

void PAGE_Battle::G2C_SoulTowerNextFloorAckHandler(const G2C_SoulTowerNextFloorAck& ack) {
  PlayerSoulTowerData::Instance().IsRelogin = false;
  // The answer is copied, as it is only lent for the call, and stored before the count drops, so
  // that the waiting step finds it when it resumes.
  mSoulTowerStepPacket = std::make_shared<G2C_SoulTowerNextFloorAck>(ack);
  if (mWaitForStageStepNetwork) mWaitForStageStepNetwork->DecrementWaitCount();
}

engine::Task PAGE_Battle::_Process_BattleReward(WaitEventDelegate* wait,
                                                const G2C_SoulTowerNextFloorAck& ack) {
  float rewardWait = 0;
  float cardDelay = 0;
  int gold = 0;
  UIBattle_Deck* enemy = GetEnemyDeck();
  UIBattle_TextContainer* texts = m_BattleTop->m_TextContainer.get();
  if (ack.reward_data) {
    const std::vector<std::int32_t>& golds = ack.reward_data->reward_gold_list;
    // Entry k belongs to the enemy card in slot k. Gold without a card still counts towards the
    // sum: with entries 10, 20 and 5 and only two cards, two texts appear but 35 is added.
    for (std::size_t k = 0; k < golds.size(); ++k) {
      if (UIBattle_Card* card = enemy->GetCard(static_cast<int>(k)))
        cardDelay = texts->ShowRewardGoldText(*card, golds[k], 0);
      gold += golds[k];
    }
  }
  // The answer carries the run's total: only the tickets not counted on the HUD yet drop.
  const int tickets = ack.total_sweepticket_count - m_BattleUI->RewardItemCountValue();
  // With a total of 5 and 3 already on the HUD, 2 tickets drop; an equal or smaller total drops
  // nothing.
  if (tickets > 0) {
    if (UIBattle_Card* card = enemy->GetRandomCard()) {
      CS_RewardData ticket;
      ticket.reward_type = eREWARD_TYPE::SweepTicket;
      ticket.reward_value = 0;
      ticket.reward_count = tickets;
      // The ticket drop is given the gold texts' delay, and the longer of the two times is kept
      // for the closing wait.
      cardDelay = std::max(cardDelay, m_BattleUI->ShowReward(*card, ticket, cardDelay));
    }
  }
  rewardWait = std::max(rewardWait, cardDelay);
  m_BattleUI->PlayRewardGold(gold, rewardWait);
  co_await FinishStepRewards(wait, enemy, rewardWait);
}

// ---- the guild crack boss's hit drops ----

engine::Task PAGE_Battle::CrackBossHitDrop(const BattleAction& action, UIBattle_Card& target) {
  if (mBattle == nullptr || mBattle->mBattleMode != eBattleMode::RaidGuildCrackBoss) co_return;
  // Only the own side's hits on the enemy take a drop; hits the other way leave the queue as it
  // is.
  if (action.owner_battle_index != mBattle->MyBattleIndex() ||
      action.target_battle_index != mBattle->EnemyBattleIndex()) {
    co_return;
  }
  if (BattleData::Instance().GuildCrackBossBattleHitDropQueue.empty()) co_return;
  co_await SubProcess_GuildCrackBossDropReward(target);
}

engine::Task PAGE_Battle::SubProcess_GuildCrackBossDropReward(UIBattle_Card& card) {
  std::deque<CS_RewardData>& queue = BattleData::Instance().GuildCrackBossBattleHitDropQueue;
  if (queue.empty()) co_return;
  // The reward is copied because pop_front destroys the element. Each call takes one entry, so
  // three queued drops need three hits.
  const CS_RewardData reward = queue.front();
  queue.pop_front();
  std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
  m_BattleUI->AddHitDropTakedReward(reward);
  wait->AddWaitTime(m_BattleUI->ShowReward(card, reward, 0));
  co_await WaitUntilDone(wait.get());
  // A short rest of 0.2 lies between showing the drop and sending it off. Each time added is
  // waited out before the next, so the stages follow one another instead of overlapping.
  wait->AddWaitTime(0.2f);
  co_await WaitUntilDone(wait.get());
  // The drop flies to the raid panel's reward mark; without the panel, into the reward counter.
  const UIBattle_UIRaidMode* raid = m_BattleUI->RaidMode();
  const engine::GameObject* mark =
      raid != nullptr ? raid->m_GuildCrackBossInfo.m_RewardPosition.get() : nullptr;
  wait->AddWaitTime(mark != nullptr ? m_BattleUI->TakeReward(mark->transform().position())
                                    : m_BattleUI->TakeReward());
  co_await WaitUntilDone(wait.get());
  WaitEventDelegate::Release(std::move(wait));
}

// ---- the raid's step reward and result ----

engine::Task PAGE_Battle::Process_BattleStepReward(ActionRoutine* routine) {
  RoutineBegin(routine);
  BattleData::Instance().UpdateBattleTimeScale(false);
  CloseBattleChat();
  m_BattleUI->HideBattleCardInfo();
  mTimePause = true;
  BattleCameraMoveReset(0.5f);
  m_BattleUI->SetAlphaUIMode(1);
  m_CommandContainer->Close(nullptr);
  m_UseItemCmdContainer->Close(nullptr);
  CommandUnSelect();
  if (mBattle != nullptr && mBattle->WithServerSide()) {
    m_BattleUI->HideCommandWaiting(true);
    m_BattleUI->HideCommandWaiting(false);
  }
  // Only the raid's step notification ends the hold: elsewhere nothing would, so none is taken.
  mBattleStepRewardWaiting = mBattle != nullptr && mBattle->mBattleMode == eBattleMode::Raid;
  // Checks once a frame until OnBattleStepRewardClosed clears the flag. A notification kept from
  // before the routine began opens its popup on the first pass, a later one on the frame after it
  // arrives.
  while (mBattleStepRewardWaiting) {
    if (mBattle != nullptr && mBattle->mBattleMode == eBattleMode::Raid &&
        mBattleStepRewardNotifyPacket) {
      // A copy is needed: DoRaidBattleStepReward begins by resetting this very pointer, which
      // would leave a reference to the packet dangling. The same reset keeps the loop from opening
      // a second popup.
      const CS2C_RaidBattleFinishedNotify held = *mBattleStepRewardNotifyPacket;
      DoRaidBattleStepReward(held, false);
    }
    co_await engine::NextFrame{};
  }
  UpdateBattleSpeed(mCurrentBattleSpeedIdx);
  // The clock stays held: the next step's opening releases it.
  RoutineEnd(routine, "Process_BattleStepReward", false, false);
}

void PAGE_Battle::OnBattleStepRewardClosed(int /*btnId*/, const ValueArray& /*parameters*/) {
  mBattleStepRewardWaiting = false;
}

// Called on arrival and again from the waiting loop. A step reward that has just arrived is only
// kept, so its popup waits until Process_BattleStepReward has prepared the screen; a final result
// is shown at once.
void PAGE_Battle::DoRaidBattleStepReward(const CS2C_RaidBattleFinishedNotify& notify,
                                         bool justArrived) {
  mBattleStepRewardNotifyPacket.reset();
  if (justArrived && notify.is_step_reward) {
    mBattleStepRewardNotifyPacket = std::make_shared<CS2C_RaidBattleFinishedNotify>(notify);
    return;
  }
  const P_RaidRoomEnterData* room = PlayerRaidData::Instance().RoomData();
  // Without a room or a raid row the content type stays None, and a defeat then takes the ordinary
  // popup.
  const RaidInfo* raid =
      room != nullptr ? RaidInfoManager::Instance().FindRaidInfo(room->raid_idn) : nullptr;
  const eRAID_CONTENT_TYPE content = raid != nullptr ? raid->ContentType : eRAID_CONTENT_TYPE::None;
  if (notify.is_victory || notify.is_step_reward) {
    auto result = std::make_unique<Popup_RaidProperty>();
    result->m_PlayerCount = notify.player_count;
    result->m_SelectTimeout = notify.reward_select_timeout;
    result->m_IsStepReward = notify.is_step_reward;
    result->m_ContentType = content;
    // The damage meter is built from the battle's own decks, so it is left out when the battle is
    // gone.
    if (mBattle != nullptr) {
      result->m_UserDamageMeterDeck = CreateBattleMaxDamageMeterDeck(
          DeckViews(mBattle->mMyCardDeckList), notify.user_damage_meter_card_list);
    }
    result->m_AddictionRate = notify.addiction_rate;
    // A rate below 1, such as 0.5, attaches apply data with the protection flag; at 1 or above the
    // field stays unset.
    if (notify.addiction_rate < 1.0f) {
      CS_RewardApplyData apply;
      apply.flags = eRewardApplyFlags::HasAddictionProtect;
      result->m_RewardApplyData = apply;
    }
    // Closing a step reward only ends the hold in Process_BattleStepReward, while closing the
    // final result finishes the battle.
    result->m_Callback = notify.is_step_reward
                             ? ScreenCallback(*this, &PAGE_Battle::OnBattleStepRewardClosed)
                             : ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
    POPUP_BattleResult::OpenPopup(std::move(result));
    return;
  }
  if (content == eRAID_CONTENT_TYPE::InstanceBoss) {
    // Set before OnBattleFinished so that the page name is already in place when the finish runs.
    // An instance boss defeat opens no popup here.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_RaidLobby";
    OnBattleFinished(-1, {});
    return;
  }
  auto defeat = std::make_unique<Popup_RaidDefeatProperty>();
  defeat->m_BattleFinish = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
  POPUP_BattleDefeat::OpenPopup(std::move(defeat));
}
