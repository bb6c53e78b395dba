// The battle page's frame step: the simulation tick, the collection of the battle's actions into
// presentation routines, the dispatch table and the routines' common end.
#include <algorithm>
#include <exception>
#include <utility>

#include "app/GameMain.h"
#include "base/TolvTime.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/SkillBase.h"
#include "battle/engine/SkillFunctions.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "framework/core/WaitEventDelegate.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleRuntime.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_TargetCurve.h"

namespace {

// The routine of each action type by the page's names; types without one are not played.
const char* RoutineName(eBattleActionType type) {
  // Dispatch holds the matching switch, so a new action type needs an entry in both. A type
  // missing here gets no routine, and MakeRoutine hands its action straight back to the battle.
  switch (type) {
    case eBattleActionType::BattleBegin:
      return "Process_BattleBegin";
    case eBattleActionType::BattleComplete:
      return "Process_BattleComplete";
    case eBattleActionType::NextBattle:
      return "Process_NextBattle";
    case eBattleActionType::CardActivated:
      return "Process_CardActivated";
    case eBattleActionType::FireAttack:
      return "Process_FireAttack";
    case eBattleActionType::FireDefense:
      return "Process_FireDefense";
    case eBattleActionType::FireSkill:
      return "Process_FireSkill";
    case eBattleActionType::CastingSkill:
      return "Process_CastingSkill";
    case eBattleActionType::CastingEndSkill:
      return "Process_CastingEndSkill";
    case eBattleActionType::BattleFinished:
      return "Process_BattleFinished";
    case eBattleActionType::S_CardActivated:
      return "Process_S_CardActivated";
    case eBattleActionType::S_CardActivatedTimeout:
      return "Process_S_CardActivatedTimeout";
    case eBattleActionType::BattleContinueCheck:
      return "Process_BattleContinueCheck";
    case eBattleActionType::BattleRespawn:
      return "Process_BattleRespawn";
    case eBattleActionType::BattleStepReward:
      return "Process_BattleStepReward";
    case eBattleActionType::BossAnnounce:
      return "Process_BossAnnounce";
    case eBattleActionType::ChangePhase:
      return "Process_ChangePhase";
    case eBattleActionType::ForcedAllDead:
      return "Process_ForcedAllDead";
    case eBattleActionType::ResurrectionCard:
      return "Process_ResurrectionCard";
    case eBattleActionType::BattleEvent:
      return "Process_BattleEvent";
    case eBattleActionType::BossDefeat:
    case eBattleActionType::SeasonFinished:
    default:
      return nullptr;
  }
}

// Index 255 is ruled out before SkillBase is asked, so it never counts as dynamic.
bool IsDynamicSkill(std::uint8_t index) {
  return index != 255 && SkillBase::IsDynamicSkillIndex(index);
}

}  // namespace

// ---- the frame step ----

void PAGE_Battle::Update() {
  // Curves and end positions are paired by index and the shorter list sets the count: three end
  // positions with two curves draw two.
  if (mTargetCurveInfo.m_Draw && !mTargetCurveInfo.m_EndPositions.empty()) {
    for (std::size_t i = 0;
         i < mTargetCurveInfo.m_EndPositions.size() && i < mTargetCurveList.size(); ++i) {
      if (mTargetCurveList[i]) {
        mTargetCurveList[i]->Draw(mTargetCurveInfo.m_BeginPosition,
                                  mTargetCurveInfo.m_EndPositions[i]);
      }
    }
  }
  // Stands ahead of the pause check, so the server routines are stepped even while mIsPause is
  // set.
  StepServerRoutines();
  try {
    // A battle with a server side is not simulated here, but its actions are still collected and
    // played below.
    if (mBattle != nullptr && !mBattle->WithServerSide()) Tick(engine::Time::deltaTime());
    // Routines still play once the battle has ended (the finish routine clears mBattleBegin);
    // only the simulation stops.
    if (mIsPause) return;
    CollectBattleAction();
    Runtime& state = State();
    // The pending auto fire waits until nothing is playing or queued. The flag is dropped even
    // when no active card is left, so the request does not linger for a later card.
    if (mPendingAutoFire && !state.current && state.queue.empty()) {
      mPendingAutoFire = false;
      if (UIBattle_Card* card = mActiveCard; card != nullptr && card->GetCard()) {
        mTimePause = true;
        CommandUnSelect();
        m_CommandContainer->Close(nullptr);
        m_UseItemCmdContainer->Close(nullptr);
        AI_Fire(*card->GetCard());
        // A second collection, so that actions the fire has put in the battle's list are queued
        // and can start in this same frame.
        CollectBattleAction();
      }
    }
    // True means the routine is still running, so one routine plays at a time and the queue waits
    // behind it.
    if (state.current && StepRoutine(*state.current)) return;
    state.current.reset();
    // When a routine ends, its successor takes its first step in the same frame, leaving no idle
    // frame between them. If that one also ends at once, the third waits for the next frame.
    if (!state.queue.empty()) {
      state.current = std::move(state.queue.front());
      state.queue.pop_front();
      if (StepRoutine(*state.current)) return;
    }
    state.current.reset();
  } catch (const std::exception& e) {
    // Exceptions inside a routine are stored by RunRoutine and handled in StepRoutine. This
    // catches what is thrown around them, for example by the tick or the collection.
    ReportException(e.what());
    mIsPause = true;
  } catch (...) {
    ReportException("unknown exception");
    mIsPause = true;
  }
}

void PAGE_Battle::ReportException(const std::string& text) {
  if (GameMain* main = GameMain::Instance()) {
    main->UnHandledException(text);
  } else {
    engine::Log::Exception(text, "PAGE_Battle");
  }
}

void PAGE_Battle::Tick(float deltaTime) {
  if (!mBattleBegin || mBattle == nullptr) return;
  // Update ticks before its own pause check, so TickReal runs even while the page is paused or the
  // clock is held. The simulation below it does not.
  if (!mBattle->TickReal(deltaTime, TolvTime::REAL_TIME()) || mIsPause) return;
  tmp_one_seconds += deltaTime;
  if (tmp_one_seconds >= 1.0f) {
    // Restarts from zero instead of carrying the remainder: 0.98 plus a frame of 0.05 gives 1.03,
    // the sync is sent and counting begins again at 0. This stands above the mTimePause check, so
    // syncs go on while a routine holds the clock.
    tmp_one_seconds = 0.0f;
    SendSyncDataToServerOneSeconds();
  }
  // CollectBattleAction sets this flag to hold the simulation while actions are presented; the
  // routine's end releases it.
  if (mTimePause) return;
  mBattle->Tick(deltaTime);
  // Actions born in this tick are presented first. The decks do not advance and no card is
  // activated on top of them.
  if (mBattle->HasBattleAction()) return;
  m_CardDecks[0]->Tick(deltaTime);
  m_CardDecks[1]->Tick(deltaTime);
  if (!mBattle->WithServerSide() && mBattle->CheckAllDead(false) == 0) CheckCardActivated();
}

void PAGE_Battle::CheckCardActivated() {
  if (mBattle == nullptr) return;
  Card* card = mBattle->FindActivatedCard(mIsCurrentAutoBattle);
  if (card == nullptr) return;
  // The activation is not played directly. It joins the battle's action list, which Update
  // collects right after the tick, so it takes its turn like the other actions.
  std::unique_ptr<BattleAction> action = mBattle->POP_BattleAction(card, nullptr);
  action->action_type = eBattleActionType::CardActivated;
  mBattle->AddBattleAction(std::move(action), false);
}

// ---- collection and dispatch ----

void PAGE_Battle::CollectBattleAction() {
  if (mBattle == nullptr || mBattle->mBattleActionList.empty()) return;
  mTimePause = true;
  // The map stores positions in the current list, which mean nothing once the list is cleared, so
  // it starts empty on each collection.
  tmp_ignore_dynamic_action_to_self.clear();
  Runtime& state = State();
  std::vector<std::unique_ptr<BattleAction>>& list = mBattle->mBattleActionList;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    BattleAction& action = *list[i];
    std::vector<DynamicFireSkillIdxData> merged;
    // Firings of one dynamic skill that targets its own side of the design (target Self, with an
    // effect) are folded into the first of them, so the effect plays once for all the cards it
    // reaches. The legacy flag turns this off.
    if (!SkillFunctionFactoryManager::g_TimerActionToSelfLegacy &&
        action.action_type == eBattleActionType::FireSkill && IsDynamicSkill(action.skill_idx)) {
      const SkillDesign* design = mBattle->Content().FindSkill(action.intValue);
      if (design != nullptr && design->target == eSKILL_TARGET_TYPE::Self &&
          !design->effect_id.empty()) {
        // The lookup is by skill and then by list position, because an equal skill fired by
        // another owner must still play by itself.
        auto ignored = tmp_ignore_dynamic_action_to_self.find(action.intValue);
        if (ignored != tmp_ignore_dynamic_action_to_self.end() &&
            std::find(ignored->second.begin(), ignored->second.end(), static_cast<int>(i)) !=
                ignored->second.end()) {
          continue;  // played with an earlier firing of the same skill
        }
        // Suppose equal firings stand at positions 0, 2 and 3, the first reaching card 4 and the
        // other two card 5. Both 2 and 3 are recorded as ignored, card 5 is added to the first
        // action's targets once, and merged gets one entry, carrying the skill index from position
        // 2.
        for (std::size_t j = i + 1; j < list.size(); ++j) {
          if (!list[j]) continue;
          const BattleAction& later = *list[j];
          if (!IsDynamicSkill(later.skill_idx) ||
              later.owner_battle_index != action.owner_battle_index ||
              later.target_battle_index != action.target_battle_index ||
              later.intValue != action.intValue) {
            continue;
          }
          // Recorded before the duplicate check on targets, so a firing that adds no new card is
          // still skipped when the outer loop reaches it.
          tmp_ignore_dynamic_action_to_self[action.intValue].push_back(static_cast<int>(j));
          auto& targets = action.target_card_list;
          if (std::find(targets.begin(), targets.end(), later.target_card_index) == targets.end()) {
            targets.push_back(later.target_card_index);
            merged.push_back({later.target_card_index, later.skill_idx});
          }
        }
      }
    }
    // Read before the action is moved away; after MakeRoutine the reference may point to an action
    // already handed back to the battle.
    const bool finished = action.action_type == eBattleActionType::BattleFinished;
    if (std::unique_ptr<ActionRoutine> routine =
            MakeRoutine(std::move(list[i]), std::move(merged))) {
      state.queue.push_back(std::move(routine));
    }
    if (finished) break;  // nothing after the finish is played
  }
  // Played actions now belong to their routines and have left null slots. What remains, such as
  // merged firings and anything behind a finish, is let go here.
  mBattle->ClearActions();
}

std::unique_ptr<PAGE_Battle::ActionRoutine> PAGE_Battle::MakeRoutine(
    std::unique_ptr<BattleAction> action, std::vector<DynamicFireSkillIdxData> merged) {
  const char* name = RoutineName(action->action_type);
  if (name == nullptr) {
    mBattle->PUSH_BattleAction(std::move(action));
    return nullptr;
  }
  auto routine = std::make_unique<ActionRoutine>();
  routine->name = name;
  // Copied out before the action is moved. The routine keeps its own name and type because it may
  // give the action back before it has finished using them.
  routine->type = action->action_type;
  routine->action = std::move(action);
  routine->merged = std::move(merged);
  // Must come last, since the task starts at once and keeps this raw pointer. Moving the
  // unique_ptr from the queue to current leaves the routine's address unchanged, so the pointer
  // stays good.
  routine->task = RunRoutine(routine.get());
  return routine;
}

engine::Task PAGE_Battle::RunRoutine(ActionRoutine* routine) {
  // Held here until the frame step takes it up: a task starts running when it is made.
  co_await engine::NextFrame{};
  // The error is kept as text for StepRoutine to find after the step. The call to Dispatch is
  // inside the try too, so a throw while the inner task is being made is also caught.
  try {
    co_await Dispatch(routine);
  } catch (const std::exception& e) {
    routine->error = e.what();
  } catch (...) {
    routine->error = "unknown exception";
  }
}

engine::Task PAGE_Battle::Dispatch(ActionRoutine* routine) {
  using T = eBattleActionType;
  // Switches on the routine's copied type, not on the action. A type that RoutineName knows but
  // that has no case here still plays, through Process_Placeholder.
  switch (routine->type) {
    case T::BattleBegin:
      return Process_BattleBegin(routine);
    case T::BattleComplete:
      return Process_BattleComplete(routine);
    case T::NextBattle:
      return Process_NextBattle(routine);
    case T::CardActivated:
      return Process_CardActivated(routine);
    case T::FireAttack:
      return Process_FireAttack(routine);
    case T::FireDefense:
      return Process_FireDefense(routine);
    case T::FireSkill:
      return Process_FireSkill(routine);
    case T::CastingSkill:
      return Process_CastingSkill(routine);
    case T::CastingEndSkill:
      return Process_CastingEndSkill(routine);
    case T::BattleFinished:
      return Process_BattleFinished(routine);
    case T::BattleStepReward:
      return Process_BattleStepReward(routine);
    case T::ForcedAllDead:
      return Process_ForcedAllDead(routine);
    case T::ResurrectionCard:
      return Process_ResurrectionCard(routine);
    case T::BattleRespawn:
      return Process_BattleRespawn(routine);
    case T::BattleContinueCheck:
      return Process_BattleContinueCheck(routine);
    case T::BossAnnounce:
      return Process_BossAnnounce(routine);
    case T::ChangePhase:
      return Process_ChangePhase(routine);
    case T::BattleEvent:
      return Process_BattleEvent(routine);
    case T::S_CardActivated:
      return Process_S_CardActivated(routine);
    case T::S_CardActivatedTimeout:
      return Process_S_CardActivatedTimeout(routine);
    default:
      return Process_Placeholder(routine);
  }
}

// The routines not built yet keep the contract: the action type recorded, a wait taken, the battle
// touches locked; at its end the wait released, the action given back, touches restored, the clock
// released and CheckFinishedActionProcess called. Their presentations come with the routines'
// own files.
engine::Task PAGE_Battle::Process_Placeholder(ActionRoutine* routine) {
  if (mBattle != nullptr) mBattle->CurrentBattleAction = routine->type;
  routine->wait = WaitEventDelegate::POP();
  mBattleClickEnable = false;
  // Called after the wait is in place, so the hook receives a routine whose wait it can already
  // reach.
  if (mOnRoutineStart) mOnRoutineStart(*routine);
  while (routine->wait->IsWaitting()) co_await engine::NextFrame{};
  WaitEventDelegate::Release(std::move(routine->wait));
  // Leaves routine->action empty; the code after it relies only on the routine's own name.
  if (mBattle != nullptr) mBattle->PUSH_BattleAction(std::move(routine->action));
  mBattleClickEnable = true;
  mTimePause = false;
  CheckFinishedActionProcess(routine->name, false);
}

bool PAGE_Battle::StepRoutine(ActionRoutine& routine) {
  const bool running = routine.task.Step();
  // Checked before the finish hook, so a failed routine is announced once, with the ":failed"
  // suffix. Failure and normal end both return false, which lets Update destroy the routine and go
  // on to the next.
  if (!routine.error.empty()) {
    DropFailedRoutine(routine);
    return false;
  }
  if (!running && mOnRoutineFinished) mOnRoutineFinished(routine.name);
  return running;
}

void PAGE_Battle::DropFailedRoutine(ActionRoutine& routine) {
  // A failed routine would otherwise stay current with the clock held; where the page cannot be
  // unpaused nothing would ever resume. It is dropped instead and gives back what it held.
  if (routine.wait) WaitEventDelegate::Release(std::move(routine.wait));
  if (mBattle != nullptr) mBattle->PUSH_BattleAction(std::move(routine.action));
  mBattleClickEnable = true;
  mTimePause = false;
  ReportException(routine.name + ": " + routine.error);
  // A battle with a server side is left running, because DoPause returns early for it and could
  // not clear the flag again.
  if (PauseCanEnd()) mIsPause = true;
  if (mOnRoutineFinished) mOnRoutineFinished(routine.name + ":failed");
}

bool PAGE_Battle::PauseCanEnd() const {
  return mBattle == nullptr || !mBattle->WithServerSide();
}

void PAGE_Battle::DoPause(bool pause) {
  if (mBattle == nullptr || mBattle->WithServerSide()) return;  // these battles never pause
  mIsPause = pause;
  const eBattleMode mode = mBattle->mBattleMode;
  // Only these three modes pass the pause on to the battle's total play time; resuming clears it
  // through the same assignment.
  if (mode == eBattleMode::EventDungeon || mode == eBattleMode::SoulTower ||
      mode == eBattleMode::SoulTower2) {
    mBattle->Time_PlayTotal_Pause = pause;
  }
}

void PAGE_Battle::DoPauseExit(eBattlePauseMenuType menu) {
  // Any value other than Continue also makes _HandleBackKeyClicked ignore the back key from here
  // on.
  mPauseExitType = menu;
  mTimePause = true;
  if (mBattle == nullptr) return;
  const eBattleMode mode = mBattle->mBattleMode;
  if (mBattle->WithServerSide() || mode == eBattleMode::RaidGuildCrackBoss) {
    // The battle server is told the player left; the raid does not wait for its answer.
    C2CS_BattlePlayerExit exit;
    exit.battle_mode = mode;
    exit.battle_key = mBattle->mBattleKey;
    const bool sent = NetworkContent::Instance().SendBattlePacket(exit, mode);
    mServerBattlePlayerExit = true;
    // With no packet sent there is no answer to wait for, so the page finishes the battle itself,
    // as it does for a raid.
    if (!sent || mode == eBattleMode::Raid) {
      OnBattleFinished(0, {});
      return;
    }
    // A RaidGuildCrackBoss battle without a server side goes on from here: it has told the server
    // and still ends through the local finish action below.
    if (mBattle->WithServerSide()) return;  // the server ends these battles
  }
  // The exit travels as an ordinary BattleFinished action, carrying the play time and the forced
  // reason, so the usual finish routine presents it.
  std::unique_ptr<BattleAction> finish = mBattle->POP_BattleAction();
  finish->action_type = eBattleActionType::BattleFinished;
  finish->owner_battle_index = mBattle->MyBattleIndex();
  finish->floatValue = static_cast<float>(mBattle->Time_PlayTotal());
  finish->intValue = static_cast<std::int32_t>(eBATTLE_FORCED_FINISHED_REASON::PauseExit);
  // Refused once the battle has finished: a battle ends once.
  mBattle->AddBattleAction(std::move(finish), false);
  // Leaving on step 1 keeps the resume flag as it is; leaving on step 2 or later clears it and
  // tells the server. The check covers SoulTower but not SoulTower2.
  if (mode == eBattleMode::SoulTower && mBattle->CurrentEnemyStep() > 1) {
    // A run left past its first floor is not offered for resuming again.
    PlayerSoulTowerData::Instance().ResumeSoulTower = false;
    if (!PlayerNetwork::Send(C2G_SoulTowerResumeCanceled{}))
      engine::Log::Warning("PAGE_Battle: the soul tower's resume cancel was not sent");
  }
}

int PAGE_Battle::UpdateBattleSpeed(int index) {
  // The index that BattleData returns is the one stored, saved and handed back to the caller, and
  // it need not equal the one asked for.
  SetCurrentBattleSpeedIdx(BattleData::Instance().UpdateBattleTimeScale(index));
  return mCurrentBattleSpeedIdx;
}

void PAGE_Battle::SetCurrentBattleSpeedIdx(int index) {
  mCurrentBattleSpeedIdx = index;
  if (mBattle != nullptr) SaveData::Instance().SetBattleSpeed(mBattle->mBattleMode, index);
}

void PAGE_Battle::SetCurrentAutoFirstSkillBattle(bool on) {
  mIsCurrentAutoFirstSkillBattle = on;
  // The page always takes the new value, but it is saved for the mode only where the battle allows
  // auto play.
  if (mBattle != nullptr && mBattle->CanAutoBattle()) {
    SaveData::Instance().SetAutoFirstSkillBattle(mBattle->mBattleMode, on);
  }
}

void PAGE_Battle::Send2ServerAutoBattle(bool isBegin) {
  if (mBattle == nullptr || !mBattle->WithServerSide()) return;
  // At the start of a battle only an enabled auto mode is reported. Later changes are sent in both
  // directions, on and off.
  if (isBegin && !mIsCurrentAutoBattle) return;
  C2CS_BattleAutoBattleChanged changed;
  changed.battle_mode = mBattle->mBattleMode;
  changed.battle_key = mBattle->mBattleKey;
  changed.is_auto_battle = mIsCurrentAutoBattle;
  NetworkContent::Instance().SendBattlePacket(changed, mBattle->mBattleMode);
}

void PAGE_Battle::Send2ServerAutoFirstSkill(bool on) {
  if (mBattle == nullptr || !mBattle->WithServerSide()) return;
  C2CS_BattleAutoFirstSkillChanged changed;
  changed.battle_mode = mBattle->mBattleMode;
  changed.battle_key = mBattle->mBattleKey;
  changed.is_auto_first_skill = on;
  NetworkContent::Instance().SendBattlePacket(changed, mBattle->mBattleMode);
}

bool PAGE_Battle::_HandleBackKeyClicked(bool ignoreDialogueCheck) {
  // The key does nothing before the battle begins, after an exit has been chosen or until the
  // battle UI has started. The result is true on every path, whether or not the menu reacted.
  if (!mBattleBegin || mPauseExitType != eBattlePauseMenuType::Continue ||
      !m_BattleUI->BattleUIStarted()) {
    return true;
  }
  if (m_BattleUI->IsUIPause()) {
    m_BattleUI->OnPauseClose();
  } else {
    m_BattleUI->OnPauseClicked(ignoreDialogueCheck);
  }
  return true;
}

// The held-notification handling and the acknowledgement: PAGE_BattleServer.cpp.

const PAGE_Battle::ActionRoutine* PAGE_Battle::CurrentRoutine() const {
  // The runtime keeps ownership. The pointer is good only until Update drops the routine, so it
  // should not be held across frames.
  return mRuntime ? mRuntime->current.get() : nullptr;
}

const PAGE_Battle::ActionRoutine* PAGE_Battle::QueuedRoutine(std::size_t index) const {
  // An index past the end gives null: with two routines queued, index 2 returns null. The routine
  // now playing is not part of the queue.
  return mRuntime && index < mRuntime->queue.size() ? mRuntime->queue[index].get() : nullptr;
}

std::vector<std::string> PAGE_Battle::QueuedRoutineNames() const {
  std::vector<std::string> names;
  if (!mRuntime) return names;
  for (const auto& routine : mRuntime->queue) names.push_back(routine->name);
  return names;
}

// ---- card operations ----

void PAGE_Battle::OnDead(Card* card) {
  // Both decks are told of each death, before the check that concerns only the card in hand.
  m_CardDecks[0]->OnDead(card);
  m_CardDecks[1]->OnDead(card);
  // The card in hand died: its choice ends, and a battle the client runs goes on.
  if (card == nullptr || mActiveCard == nullptr || mActiveCard->GetCard() != card) return;
  m_CommandContainer->Close(nullptr);
  m_UseItemCmdContainer->Close(nullptr);
  CommandUnSelect();
  // With a server side the clock stays as it was; only a battle run by the client is released
  // here.
  if (mBattle != nullptr && !mBattle->WithServerSide()) mTimePause = false;
}

void PAGE_Battle::OnResurrection(Card* card) {
  m_CardDecks[0]->OnResurrection(card);
  m_CardDecks[1]->OnResurrection(card);
}

void PAGE_Battle::Do_DeckActions() {
  // Three separate loops, so both decks complete one stage before either enters the next: a post
  // action in deck 0 runs after the card actions of deck 1.
  for (auto& deck : m_CardDecks) deck->DoCardActions(nullptr);
  for (auto& deck : m_CardDecks) deck->DoPostCardActions(nullptr);
  for (auto& deck : m_CardDecks) deck->DoFinishCardActions(nullptr);
}
