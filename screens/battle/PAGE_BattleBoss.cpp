// The battle page's boss scenes (the intro picked at start-up and played at the opening), the boss
// announcements, the crack boss's phase changes, and the battle events with their direct reward.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "base/TolvTime.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "data/DungeonInfoManager.h"
#include "data/DungeonStageInfo.h"
#include "data/RaidInfoManager.h"
#include "data/RaidStageInfo.h"
#include "data/SoulTower2InfoManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "framework/core/WaitEventDelegate.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/dispatch/Network.h"
#include "net/messages/CS_BattleEventData.h"
#include "net/messages/Messages.h"
#include "player/PlayerData.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerSoulTowerData.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleSteps.h"
#include "screens/battle_hud/UIBattle_BattleFront.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/DialoguePort.h"
#include "ui/PrefabManager.h"
#include "ui/UI_CardLarge.h"

namespace {

using battle_steps::LockInput;
using battle_steps::UnlockInput;

// The first enemy deck's first card of the type, over the battle's enemy steps in order.
const Card* FindBossCard(const Battle& battle, eBATTLE_CARD_TYPE type) {
  // Null decks and null cards are skipped, so a later deck can still supply the boss. The pointer
  // returned is borrowed from the deck's own list: it lasts no longer than the card does there.
  for (const auto& deck : battle.mEnemyCardDeckList) {
    if (!deck) continue;
    for (const auto& card : deck->mCardList) {
      if (card && card->m_BattleCardType == type) return card.get();
    }
  }
  return nullptr;
}

// The defaults describe a battle without a scene: scene stays 0, and CheckBossScene accepts
// numbers from 1 up. bossType says which card is shown in the scene, and view names the template
// it is shown with.
struct BossSceneChoice {
  int scene = 0;
  eBATTLE_CARD_TYPE bossType = eBATTLE_CARD_TYPE::MonsterBoss;
  const char* view = "UI_CardLarge";
};

// Looks the scene number up in the table that belongs to the battle's mode. A missing stage, step
// or floor leaves the number at 0, which CheckBossScene treats the same as a mode that has no
// scenes.
BossSceneChoice ChooseBossScene(const Battle& battle) {
  BossSceneChoice choice;
  switch (battle.mBattleMode) {
    case eBattleMode::WorldDungeon:
    case eBattleMode::HeavenialDungeon:
      // The scene belongs to the difficulty step, not to the stage, so the same stage can open
      // with a scene on one difficulty and without one on another.
      if (const DungeonStageInfo* stage = DungeonInfoManager::Instance().GetStageInfo(
              battle.DungeonIDN, battle.DungeonStageIdx)) {
        if (const DungeonStepInfo* step = stage->GetStepInfo(battle.DungeonDifficulty))
          choice.scene = step->Scene;
      }
      break;
    case eBattleMode::Raid:
      // The raid id comes from BattleData while the stage index comes from the battle itself.
      if (const RaidStageInfo* stage = RaidInfoManager::Instance().FindRaidStage(
              BattleData::Instance().RaidIDN, battle.DungeonStageIdx)) {
        choice.scene = stage->Scene;
      }
      // The raid names the same view with a small "l"; the template store tells case apart.
      choice.bossType = eBATTLE_CARD_TYPE::RaidBoss;
      break;
    case eBattleMode::SoulTower2:
      // In this mode the battle's DungeonIDN is the key of the floor table, and no stage index is
      // needed.
      if (const SoulTower2Info* floor =
              SoulTower2InfoManager::Instance().GetInfoByIntKey(battle.DungeonIDN)) {
        choice.scene = floor->Scene;
      }
      break;
    default:
      break;
  }
  return choice;
}

}  // namespace

// Null when no view has been built, which PlayBossScene also has to expect.
UI_CardLarge* PAGE_Battle::BossSceneCard() const {
  return mBossSceneCard.get();
}

// ---- boss scene ----

void PAGE_Battle::CheckBossScene() {
  // Cleared before the first check, so each early return below leaves the battle without a scene
  // number.
  mBossSceneNumber = 0;
  if (mBattle == nullptr) return;
  // Either boss type passes this gate, but the card shown is picked later by mode. A world dungeon
  // with scene 7 and only a RaidBoss card gets mBossSceneNumber 7, then finds no MonsterBoss and
  // builds no view.
  if (FindBossCard(*mBattle, eBATTLE_CARD_TYPE::MonsterBoss) == nullptr &&
      FindBossCard(*mBattle, eBATTLE_CARD_TYPE::RaidBoss) == nullptr) {
    return;
  }
  const BossSceneChoice choice = ChooseBossScene(*mBattle);
  if (choice.scene < 1) return;
  // Stored before the view is attempted, so a number above 0 does not promise that mBossSceneCard
  // is set.
  mBossSceneNumber = choice.scene;
  const Card* boss = FindBossCard(*mBattle, choice.bossType);
  UIWidget* alert = m_BattleUI ? m_BattleUI->m_BossAlertWidget.get() : nullptr;
  PrefabManager* prefabs = PrefabManager::Instance();
  if (boss == nullptr || alert == nullptr || prefabs == nullptr) return;
  UI_CardLarge* view = prefabs->GetUI<UI_CardLarge>(choice.view, &alert->gameObject());
  if (view == nullptr) return;
  std::vector<UIWidget*> widgets;
  view->gameObject().GetComponentsInChildren(widgets, true);
  // The list includes inactive widgets, so parts switched on later are raised too. One equal step
  // keeps their order among themselves: depths 2 and 3 become 7 and 8.
  for (UIWidget* widget : widgets) widget->set_depth(widget->depth() + 5);
  view->Setup(boss->m_CardData);
  // The alert, parent of the new view, starts fully transparent; PlayBossScene tweens it up to 1.
  alert->set_alpha(0.0f);
  mBossSceneCard = view;
}

// Runs the intro in order: start effect, card fade-in, dialogue, end effect, fade-out. The
// caller's wait times the fixed delays, while a second, pooled wait tracks the dialogue, whose
// length depends on the player. The wait passed in must not be null.
engine::Task PAGE_Battle::PlayBossScene(WaitEventDelegate* wait) {
  HomeEffectPort& effects = HomeEffectPort::Get();
  // Copied once, so that the "Act", "Finish" and halt calls, which lie many frames apart, address
  // the same effect.
  const std::string start = mBossSceneEffect_Start;
  const std::string end = mBossSceneEffect_End;
  if (!start.empty()) {
    // The last 0.15 seconds are left out here and waited for further down, so the card starts to
    // appear before the effect is through. An effect of 1.2 seconds waits 1.05; one of 0.1 seconds
    // is clamped to 0 instead of going negative.
    wait->AddWaitTime(std::max(0.0f, effects.PlayEffectEmitterAll(start, "Act") - 0.15f));
    while (wait->IsWaitting()) co_await engine::NextFrame{};
  }
  // Read after the wait above, because frames have passed since the coroutine began. With either
  // one gone the scene ends here, before a pooled wait is taken.
  UI_CardLarge* view = mBossSceneCard.get();
  UIWidget* alert = m_BattleUI ? m_BattleUI->m_BossAlertWidget.get() : nullptr;
  if (view == nullptr || alert == nullptr) co_return;
  std::shared_ptr<WaitEventDelegate> talk = WaitEventDelegate::POP();
  view->transform().set_localScale({0.8f, 0.8f, 0.8f});
  TweenAlpha::Begin(alert->gameObject(), 0.2f, 1.0f);
  view->HideCardData();
  if (FlitterMiniContainer* tween = m_BattleUI->m_BossAlertTween.get())
    tween->Play("move_bossalert");
  // Counted up before Talk is called, so a callback that comes back within Talk itself still finds
  // a count to take down. The callback holds its own share of the wait.
  talk->IncrementWaitCount();
  DialoguePort::Get().Talk(mBossSceneNumber, &view->gameObject(), true, true, true,
                           [talk](int) { talk->DecrementWaitCount(); });
  // These are the 0.15 seconds held back above: with the 1.2 second effect, 1.05 + 0.15 brings
  // "Finish" in just as "Act" is due to end.
  wait->AddWaitTime(0.15f);
  while (wait->IsWaitting()) co_await engine::NextFrame{};
  if (!start.empty()) effects.PlayEffectEmitterAll(start, "Finish");
  while (talk->IsWaitting()) co_await engine::NextFrame{};
  // The wait is moved back to the pool and must not be used from here on.
  WaitEventDelegate::Release(std::move(talk));
  if (!start.empty()) effects.HaltEffect(start, "Finish");
  if (!end.empty()) effects.PlayEffectEmitterAll(end, "Act");
  TweenAlpha::Begin(alert->gameObject(), 0.8f, 0.0f);
  // As long as the fade-out, so the scale is put back only once the alert has had time to vanish.
  wait->AddWaitTime(0.8f);
  while (wait->IsWaitting()) co_await engine::NextFrame{};
  // Fetched again rather than reusing view, since the dialogue and the fade may have outlasted the
  // card.
  if (UI_CardLarge* shown = mBossSceneCard.get())
    shown->transform().set_localScale({1.0f, 1.0f, 1.0f});
}

// ---- announcements and phases ----

engine::Task PAGE_Battle::Process_BossAnnounce(ActionRoutine* routine) {
  RoutineBegin(routine);
  const BattleAction& action = *routine->action;
  // A null battle counts as Simulation, which is none of the three modes below, so the branch that
  // reads mBattle is entered only with a battle.
  const eBattleMode mode = mBattle != nullptr ? mBattle->mBattleMode : eBattleMode::Simulation;
  if (mode == eBattleMode::RaidGuildCrackBoss || mode == eBattleMode::GuildRaidBoss2 ||
      mode == eBattleMode::StackDmageRaid) {
    UIBattle_UIRaidMode* panel =
        m_BattleUI ? m_BattleUI->gameObject().GetComponentInChildren<UIBattle_UIRaidMode>(true)
                   : nullptr;
    if (panel != nullptr) {
      // The panel receives the routine's own wait, and WaitOut then holds the routine on it before
      // the action is closed.
      panel->ShowAnnounce(PlayerRaidData::GetBossAnnounceKey(mBattle->DungeonIDN, action.intValue),
                          routine->wait.get());
      co_await WaitOut(routine);
    }
  }
  RoutineEnd(routine, "Process_BossAnnounce", action.skill_invalid, false);
}

// Takes the player's hands off the battle, then forces the deck's deaths and plays the resulting
// deck actions to their end. The card info window and mBattleClickEnable are left off;
// Process_ChangePhase turns the window on again itself.
engine::Task PAGE_Battle::SubProcess_AllDead(WaitEventDelegate* wait, int deckIndex,
                                             eBattleAllDeadType type) {
  m_BattleUI->HideBattleCardInfo();
  m_BattleUI->SetBattleCardInfoEnabled(false);
  mBattleClickEnable = false;
  m_CommandContainer->Close(nullptr);
  m_UseItemCmdContainer->Close(nullptr);
  for (UIBattle_Card* card : {mActiveCard, mTargetedCard, mEnemyTargetedCard}) {
    if (card != nullptr) {
      card->SetSelected(false);
      card->SetTarget(false);
    }
  }
  // Cleared ahead of CommandUnSelect, which passes mActiveCard on as the owner of the target
  // marking; this way it passes null instead of the card whose turn is being dropped.
  mActiveCard = nullptr;
  CommandUnSelect();
  BattleCameraMoveReset(0.5f);
  m_BattleUI->SetAlphaUIMode(1.0f);
  // The deaths have to be forced before the deck actions are run, or the routine below would have
  // none of them to play.
  if (mBattle != nullptr) mBattle->ForcedAllDead(deckIndex, type);
  co_await DoRoutine_DeckActions(wait);
}

// Ends the crack boss's current phase by killing the old deck, then builds the next deck from the
// synced battle data and the stage's monsters. In another mode, or without a battle, it lets one
// frame pass and closes the action.
engine::Task PAGE_Battle::Process_ChangePhase(ActionRoutine* routine) {
  RoutineBegin(routine);
  const BattleAction& action = *routine->action;
  if (mBattle == nullptr || mBattle->mBattleMode != eBattleMode::RaidGuildCrackBoss) {
    co_await engine::NextFrame{};
    RoutineEnd(routine, "Process_ChangePhase", true, false);
    co_return;
  }
  const int phase = action.intValue;
  // Switched off before SubProcess_AllDead, so the boss's HP check is already inactive when its
  // death is forced.
  for (UIBattle_Card* card : GetEnemyDeck()->GetBattleCards()) {
    if (card->GetCard() != nullptr &&
        card->GetCard()->m_BattleCardType == eBATTLE_CARD_TYPE::RaidBoss) {
      card->SetHPMonitorCheck(false);
    }
  }
  co_await SubProcess_AllDead(routine->wait.get(), action.owner_battle_index,
                              eBattleAllDeadType::ForChangePhase);
  const std::optional<_P_RaidGuildCrackBossBattleSyncData> sync = TakeChangePhaseData();
  // The phase number doubles as the raid's stage index: phase 3 looks up stage 3, and
  // DungeonStageIdx becomes 3 below.
  const RaidStageInfo* stage =
      RaidInfoManager::Instance().FindRaidStage(mBattle->DungeonIDN, phase);
  std::unique_ptr<CardDeck> deck;
  // Both the sync data and the stage are needed. With either missing, deck stays null and the
  // fallback branch runs.
  if (sync && stage != nullptr) {
    std::vector<std::int32_t> ignored;
    if (sync->ignore_enemy_skill_list) ignored = *sync->ignore_enemy_skill_list;
    // Works on a copy: the phase from the action replaces the one in the data, while sync itself
    // goes unchanged to StoreCrackBossPhase.
    SC_RGCB_SYNC_BATTLE_DATA phaseSync = sync->sync_battle_data;
    phaseSync.phase = static_cast<decltype(phaseSync.phase)>(phase);
    deck = BattleData::Instance().MakeRaidGuildCrackBossDeck(*mBattle, phaseSync, ignored,
                                                             stage->GetMonsterList());
  }
  // A deck without cards is treated like no deck at all, so the battle never moves on to an empty
  // enemy side.
  if (deck && deck->CardCount() > 0) {
    StoreCrackBossPhase(static_cast<std::uint8_t>(phase), sync);
    mBattle->AddBattleActionLock = false;
    mBattle->DungeonStageIdx = phase;
    // Comes last because the stage index and the action lock should already be those of the new
    // phase when the next battle starts. Ownership of the deck passes to the battle here.
    mBattle->AddEnemyDeckAndNextBattle(phase, std::move(deck));
  } else {
    // Without the phase's data or stage the battle goes on with what it has.
    engine::Log::Warning("? change phase without data: " + std::to_string(phase));
    // No next battle is started on this path, so mTimePause is cleared here by hand.
    mTimePause = false;
    mBattle->AddBattleActionLock = false;
  }
  co_await engine::NextFrame{};
  // The phase's all-dead turned the card info window off; the next phase's cards take presses.
  m_BattleUI->SetBattleCardInfoEnabled(true);
  RoutineEnd(routine, "Process_ChangePhase", false, false);
}

// ---- battle events ----

engine::Task PAGE_Battle::Process_BattleEvent(ActionRoutine* routine) {
  RoutineBegin(routine);
  BattleData& data = BattleData::Instance();
  // Battle time stands still from here until UpdateBattleSpeed at the end sets the chosen speed
  // again. The paths below all run down to that call, including the one where no event is waiting.
  data.UpdateBattleTimeScale(0);
  m_BattleUI->HideBattleCardInfo();
  const int idx = routine->action->intValue;
  bool released = true;
  const CS_BattleEventData* waiting =
      mBattle != nullptr ? mBattle->mBattleEvent.FindAcceptWaitEvent(idx) : nullptr;
  if (waiting != nullptr) {
    // Copied because the pointer leads into the battle's event data, while event is still read
    // after many frames and after EventAccept has run.
    const CS_BattleEventData event = *waiting;
    // The answer lives past the routine: a dropped routine must not be written to.
    auto answer = std::make_shared<std::optional<bool>>();
    m_BattleUI->m_BattleEventAlarm->Open(event, [answer](bool accepted) { *answer = accepted; });
    while (!answer->has_value()) co_await engine::NextFrame{};
    // An empty optional means no answer yet, while a stored false is a refusal. The first star
    // opens the shared pointer, the second the optional.
    const bool accepted = **answer;
    released = mBattle->mBattleEvent.EventAccept(*mBattle, idx, accepted);
    if (accepted && event.result_type == eBATTLE_EVENT_RESULT_TYPE::DirectReward) {
      C2G_BattleEventRewardGet request;
      request.battle_mode = mBattle->mBattleMode;
      request.dungeon_idn = mBattle->DungeonIDN;
      request.stage_idx = static_cast<std::uint8_t>(mBattle->DungeonStageIdx);
      // Asked for after EventAccept, which has just recorded the player's answer; without a result
      // the group goes out as 0.
      const std::optional<CS_BattleEventResultData> result =
          mBattle->mBattleEvent.GetAcceptedResult();
      request.battle_event_group_idx = result ? result->group_idx : 0;
      request.battle_event_idx = idx;
      // Drops a packet left from an earlier event, so whatever is found after the wait belongs to
      // this request.
      mEventRewardPacket.reset();
      mWaitingPacketSendTime = TolvTime::REAL_TIME();
      // The flag goes up before the send: an answer can come back within the send itself.
      mWaitingBattleEventPacket = true;
      LockInput();
      // The handler checks this reference before using the page, since the answer may arrive after
      // the page is gone.
      engine::Ref<PAGE_Battle> self(*this);
      const bool sent =
          Network::Instance()
              .SendAwaitedPacket<C2G_BattleEventRewardGet, G2C_BattleEventRewardGetAck>(
                  request, [self](const G2C_BattleEventRewardGetAck& ack) {
                    if (PAGE_Battle* page = self.get())
                      page->G2C_BattleEventRewardGetAckHandler(ack);
                  });
      float waited = 0;
      // A failed send skips the loop and lands in the no-answer branch below. An answer that came
      // within the send has already lowered the flag, so the loop is skipped then as well.
      while (sent && mWaitingBattleEventPacket) {
        if (waited >= kEventRewardTimeoutSeconds || !Network::Instance().IsGameConnected()) break;
        co_await engine::NextFrame{};
        // Unscaled time is needed: the battle's time scale was set to 0 above, and a scaled clock
        // might never reach the timeout.
        waited += engine::Time::unscaledDeltaTime();
      }
      // The flag also decides who undoes LockInput: the handler when an answer came, this branch
      // when none did. Lowering it makes the handler ignore a late answer, so input is not
      // unlocked twice.
      if (mWaitingBattleEventPacket) {
        // No answer: the battle goes on without the reward.
        mWaitingBattleEventPacket = false;
        engine::Log::Warning("battle event reward: no answer for event " + std::to_string(idx));
        UnlockInput();
      }
      mBattle->mBattleEvent.AddAcceptWaitExceptionTime(waited);
      // Moving the pointer out empties the member. Without an answer it is null and no reward is
      // shown.
      if (std::shared_ptr<G2C_BattleEventRewardGetAck> reward = std::move(mEventRewardPacket)) {
        // The reward display is stepped by hand, one step per frame, until it reports that it is
        // done. A missing reward list is passed as an empty one.
        engine::Task show = PlayerData::Instance().RealRewardProcess(
            reward->real_reward_list.value_or(std::vector<CS_RewardData>{}),
            reward->reward_apply_data, false, eREWARD_EFFECT_ID::UI_GetItem, true);
        while (show.Step()) co_await engine::NextFrame{};
      }
    }
  }
  m_BattleUI->UpdateBattleSpeed(mCurrentBattleSpeedIdx);
  RoutineEnd(routine, "Process_BattleEvent", released, false);
}

void PAGE_Battle::G2C_BattleEventRewardGetAckHandler(const G2C_BattleEventRewardGetAck& ack) {
  // An answer after the routine gave up comes too late to show; its delta is applied all the same.
  if (!mWaitingBattleEventPacket) return;
  UnlockInput();
  // Copied since ack is only lent for the call, while the waiting routine reads the packet in a
  // later step, once it sees the flag below lowered.
  mEventRewardPacket = std::make_shared<G2C_BattleEventRewardGetAck>(ack);
  mWaitingBattleEventPacket = false;
}
