// The battle page's presentation routines of the fight itself: the openings and step changes, the
// activations with the automatic command, the attacks, defences, castings and skill firings, the
// forced deaths, resurrections and respawns. Each keeps the routine contract of the frame step.
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/SkillBase.h"
#include "data/SkillInfo.h"
#include "data/SkillInfoManager.h"
#include "data/SoulTowerInfo.h"
#include "data/SoulTowerInfoManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "framework/core/WaitEventDelegate.h"
#include "fx/particles/CLEvent.h"
#include "net/dispatch/Network.h"
#include "net/messages/DungeonMessages.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleRuntime.h"
#include "screens/battle/PAGE_BattleSteps.h"
#include "screens/battle_hud/UIBattle_BattleFront.h"
#include "screens/battle_hud/UIBattle_Board.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"
#include "screens/home/HomeEffectPort.h"
#include "ui/DialoguePort.h"
#include "ui/PopupManager.h"

namespace {

using battle_steps::LockInput;
using battle_steps::UnlockInput;

// These two modes get their step rewards from the server's step answer, so their beaten decks
// leave in FinishStepRewards. Process_NextBattle therefore skips its own DestroyDeck for them.
bool IsDungeonStepMode(eBattleMode mode) {
  return mode == eBattleMode::WorldDungeon || mode == eBattleMode::HeavenialDungeon;
}

}  // namespace

// ---- the contract ----

namespace {
// The defence command's effect, played as a clone on the defending card.
constexpr std::string_view kDefenseEffect = "UI_CardDefense";
// The current action while the player changes cards: none (the wire's types start at 1).
constexpr eBattleActionType kNoBattleAction = static_cast<eBattleActionType>(0);
}  // namespace

// Takes the pooled wait that the rest of the routine counts on, so it has to run before anything
// reads routine->wait. The click block set here lasts until RoutineEnd lifts it.
void PAGE_Battle::RoutineBegin(ActionRoutine* routine) {
  if (mBattle != nullptr) mBattle->CurrentBattleAction = routine->type;
  routine->wait = WaitEventDelegate::POP();
  mBattleClickEnable = false;
  if (mOnRoutineStart) mOnRoutineStart(*routine);
}

// Closes what RoutineBegin opened and moves the action record back to the battle. A routine's
// reference to *routine->action must not be read after this call. With releaseClock false the
// clock stays as the routine left it, for whatever follows.
void PAGE_Battle::RoutineEnd(ActionRoutine* routine, const char* name, bool releaseClock,
                             bool ack) {
  if (routine->wait) WaitEventDelegate::Release(std::move(routine->wait));
  if (mBattle != nullptr) mBattle->PUSH_BattleAction(std::move(routine->action));
  mBattleClickEnable = true;
  // Even a routine that asks for the release leaves the clock held while PauseCanEnd says no.
  if (releaseClock && PauseCanEnd()) mTimePause = false;
  CheckFinishedActionProcess(name, ack);
}

// Polls once a frame. It returns in the same frame when nothing is being waited for, and a wait
// already handed back counts as done.
engine::Task PAGE_Battle::WaitOut(ActionRoutine* routine) {
  while (routine->wait && routine->wait->IsWaitting()) co_await engine::NextFrame{};
}

// Runs the card actions in three phases over both sides. Each phase starts on all decks together
// and must drain before the next begins, so no card finishes while another still plays its first
// part. Without a wait the phases run straight after one another.
engine::Task PAGE_Battle::DoRoutine_DeckActions(WaitEventDelegate* wait) {
  const auto waitOut = [wait] { return wait != nullptr && wait->IsWaitting(); };
  for (auto& deck : m_CardDecks) deck->DoCardActions(wait);
  while (waitOut()) co_await engine::NextFrame{};
  for (auto& deck : m_CardDecks) deck->DoPostCardActions(wait);
  while (waitOut()) co_await engine::NextFrame{};
  for (auto& deck : m_CardDecks) deck->DoFinishCardActions(wait);
  while (waitOut()) co_await engine::NextFrame{};
}

// Action records keep these indexes in a byte, where 255 is what -1 turns into, so 255 is refused
// along with negatives. Callers must expect null: it also comes back when no deck carries the
// battle index.
UIBattle_Card* PAGE_Battle::FindBattleCard(int battleIndex, int cardIndex) const {
  if (battleIndex < 0 || battleIndex >= 255 || cardIndex < 0 || cardIndex >= 255) return nullptr;
  for (const auto& deck : m_CardDecks) {
    const CardDeck* cards = deck ? deck->GetCardDeck() : nullptr;
    // The first deck with this battle index decides. If it has no such card the other deck is not
    // searched, so a card index can never land on the wrong side.
    if (cards != nullptr && cards->m_BattleIndex == battleIndex) return deck->GetCard(cardIndex);
  }
  return nullptr;
}

// ---- the automatic command ----

bool PAGE_Battle::AI_Choose(Card& card, AutoChoice& choice) {
  // False means there is nothing to fire. On true, choice.target is one entry of choice.targets,
  // and AI_FireChosen relies on mBattle having been checked here.
  if (mBattle == nullptr) return false;
  // The caller may pass a used choice, and targets are appended below, so leftovers would join the
  // random pick.
  choice = {};
  // The prologue script goes first; the card's widget is asked only when the script declines.
  if (PrologAIFireScript(card, choice.skill, choice.targets)) {
    choice.type = eCOMMAND_TYPE::Skill;
  } else if (const UIBattle_Card* widget = FindBattleCard(card.BattleIndex(), card.m_Index)) {
    // The card's widget chooses: the card's own choice, its targets as the decks' card widgets.
    std::vector<UIBattle_Card*> targets;
    choice.type = widget->FindAI_Fire(choice.skill, targets);
    for (const UIBattle_Card* target : targets) {
      // Targets whose widget holds no card are dropped, so the list can end up empty although a
      // command type was returned.
      if (target->GetCard() != nullptr) choice.targets.push_back(target->GetCard());
    }
  }
  // This holds for each command type: even a defence counts as no choice when it comes without a
  // target.
  if (choice.targets.empty()) return false;
  // The highest valid index, so three targets draw from 0 to 2. The empty list has to be ruled out
  // first, as it would give -1 here.
  const auto last = static_cast<std::int32_t>(choice.targets.size()) - 1;
  choice.target =
      choice.targets[static_cast<std::size_t>(mBattle->RandomModule.NextRange(0, last))];
  return true;
}

// Expects a choice that AI_Choose accepted. It only issues the command; the presentation follows
// later in the routine of the resulting action.
void PAGE_Battle::AI_FireChosen(Card& card, const AutoChoice& choice) {
  switch (choice.type) {
    case eCOMMAND_TYPE::Skill:
      // A skill choice without a skill issues nothing, and the check at the end then lets the
      // clock run on if no other action is waiting.
      if (choice.skill != nullptr) mBattle->FireSkill(card, choice.skill->mIndex, choice.target);
      break;
    case eCOMMAND_TYPE::Defense:
      mBattle->FireDefense(card);
      break;
    case eCOMMAND_TYPE::Attack:
      mBattle->FireAttack(card, choice.target);
      break;
    default:
      break;
  }
  // The crack boss's server hears of the fire's damage at once, not at the next second.
  SendSyncDataToServerOneSeconds();
  // If an action is waiting, its routine needs the clock held and releases it itself. With none
  // waiting nothing else would do so, and the battle would stand still.
  if (!mBattle->HasBattleAction()) mTimePause = false;
}

// The direct form, without any display. AI_FireShown makes the same choice but first lets the
// player see it.
void PAGE_Battle::AI_Fire(Card& card) {
  AutoChoice choice;
  if (!AI_Choose(card, choice)) {
    if (mBattle != nullptr) mTimePause = false;  // nothing to aim at: the turn passes
    return;
  }
  AI_FireChosen(card, choice);
}

// Chooses once, shows the choice if the card is on the player's side, then fires that same choice.
// An enemy card fires without the display. The choice must not be made again after the display,
// since another random draw could hit a different target than the one shown.
engine::Task PAGE_Battle::AI_FireShown(UIBattle_Card& widget) {
  Card* card = widget.GetCard();
  if (card == nullptr || mBattle == nullptr) co_return;
  // When a command is fired this pause is not lifted here; the attack and defence routines set it
  // again and lift it at their hit or end.
  CardInfoUpdatePause(true);
  AutoChoice choice;
  if (!AI_Choose(*card, choice)) {
    // Nothing to aim at: the card steps down and the turn passes.
    widget.SetSelected(false);
    widget.SetTarget(false);
    CardInfoUpdatePause(false);
    m_CommandContainer->Close(nullptr);
    CommandUnSelect();
    // In a battle run by the server the clock is left alone here, as it is when a card is put down
    // by hand.
    if (!mBattle->WithServerSide()) mTimePause = false;
    co_return;
  }
  const UIBattle_Deck* side = widget.Battle_Deck();
  if (side != nullptr && !side->IsEnemy()) {
    // The player's own card shows what it chose before it fires: its bar, the command and the
    // curve to its target (every target of a skill on all).
    std::shared_ptr<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // This wait belongs to the display alone. The activation routine's own wait is not touched, so
    // draining this one cannot end or prolong that one.
    m_CommandContainer->Open(widget, wait.get(), {}, false);
    co_await battle_steps::WaitUntilDone(wait.get());
    // Gives null for a skill of another kind as well as for no skill, so the command bar is only
    // ever handed an active skill.
    const auto* active = dynamic_cast<const ActiveSkillBase*>(choice.skill);
    const bool shown = m_CommandContainer->SetSelectedCommand(
        choice.type, choice.type == eCOMMAND_TYPE::Skill ? active : nullptr, false, false);
    std::vector<engine::Vector3> ends;
    // Turns a battle card back into its widget, since the choice holds models while the curve
    // needs screen positions.
    const auto widgetOf = [this](const Card* target) {
      return target != nullptr ? FindBattleCard(target->BattleIndex(), target->m_Index) : nullptr;
    };
    const bool all = choice.type == eCOMMAND_TYPE::Skill && choice.skill != nullptr &&
                     choice.skill->mDesign != nullptr &&
                     (choice.skill->mDesign->target == eSKILL_TARGET_TYPE::Friend_All ||
                      choice.skill->mDesign->target == eSKILL_TARGET_TYPE::Enemy_All);
    // Attack and defence draw their curve in any case; a skill draws one only when the command bar
    // could select it.
    if (choice.type != eCOMMAND_TYPE::Skill || shown) {
      // A skill on all with three targets gives three curve ends. Any other command gives one, to
      // the target drawn in AI_Choose. Targets without a widget are left out.
      if (all) {
        for (const Card* target : choice.targets) {
          if (const UIBattle_Card* at = widgetOf(target)) ends.push_back(at->WorldPosition());
        }
      } else if (const UIBattle_Card* at = widgetOf(choice.target)) {
        ends.push_back(at->WorldPosition());
      }
    }
    // With no end position there is no curve, but the pause for reading the choice still follows.
    if (!ends.empty()) TargetSelection_Draw(widget.WorldPosition(), ends);
    wait->AddWaitTime(kAutoChoiceShowSeconds);
    co_await battle_steps::WaitUntilDone(wait.get());
    WaitEventDelegate::Release(std::move(wait));
  }
  AI_FireChosen(*card, choice);
}

// Switches the automatic command and saves it per battle mode. In a battle run by the client it
// does not fire by itself: it only marks a waiting card for the next frame step.
void PAGE_Battle::SetAutoBattle(bool on) {
  BattleData& data = BattleData::Instance();
  // Taken only for switching on at this one guide step. The step moves on inside, so the next tap
  // goes the ordinary way.
  if (on && data.GuideSceneStep == "341_1" && IsAutoBattleGuideEnable()) {
    // The guide's tap on auto: its pointer goes, its talk goes on, and the guide is not due again.
    DialoguePort::Get().CloseGuide(false);
    TalkThenReact(342);
    data.GuideSceneStep = "341_2";
    SaveData::Instance().RemoveClientDialogue(eClientDialogueType::AutoBattle);
    mIsCurrentAutoBattle = true;
    if (mBattle != nullptr) SaveData::Instance().SetAutoBattle(mBattle->mBattleMode, true);
    if (UIBattle_UI* ui = m_BattleUI.get()) ui->AutoButtonUpdateAll();
    return;
  }
  mIsCurrentAutoBattle = on;
  // Saved before the server check below, so battles run by the server remember the setting too.
  if (mBattle != nullptr) SaveData::Instance().SetAutoBattle(mBattle->mBattleMode, on);
  if (mBattle != nullptr && mBattle->WithServerSide())
    return;  // the server's command flow takes over
  if (!on) BattleCameraMoveReset(0.5f);
  // A card that waits for its command now takes the automatic one, at the next frame step.
  mPendingAutoFire = on && mActiveCard != nullptr;
}

// ---- opening, step completion, next step ----

engine::Task PAGE_Battle::Process_BattleBegin(ActionRoutine* routine) {
  // Serves both the first opening of a battle and the arrival of one side's next deck. The two
  // paths differ in which decks spawn and begin and in the banner, and they meet again for the
  // mode steps at the end.
  RoutineBegin(routine);
  // Held while the decks come in. It must be lifted before the held states are applied further
  // down.
  mActionPause = true;
  // The server has opened the battle: nobody is waited for any more.
  if (m_BattleUI) m_BattleUI->ShowNetworkStatePopup(false);
  UpdateNetworkState(0);
  const BattleAction& action = *routine->action;
  // A positive floatValue marks the battle's first begin; intValue carries the step.
  const bool first = action.floatValue > 0;
  const bool enemy =
      first || (mBattle != nullptr && action.owner_battle_index == mBattle->EnemyBattleIndex());
  const int step = action.intValue;
  WaitEventDelegate* wait = routine->wait.get();
  // The deck that is new in this begin. At a first begin this is the enemy's, and the opening path
  // below handles both decks on its own.
  UIBattle_Deck* changed = enemy ? GetEnemyDeck() : GetSelfDeck();
  // Without a battle the mode reads as Simulation, so a match with any other mode also proves that
  // mBattle is set.
  const eBattleMode mode = mBattle != nullptr ? mBattle->mBattleMode : eBattleMode::Simulation;
  // A tower floor above the first brings its own board in from below.
  if (mode == eBattleMode::SoulTower && step > 1) {
    // A floor without an info record keeps the present board, and the opening goes on.
    if (const SoulTowerInfo* floor = SoulTowerInfoManager::Instance().GetInfoByIntKey(step)) {
      m_BattleBoard->BoardSwitch(eBoardSwitchType::Bottom2Top, floor->BackGroundBoard,
                                 floor->ScreenEffect, wait, kSoulTowerBoardRiseStrength);
      co_await WaitOut(routine);
    }
  }
  m_BattleBoard->Begin();
  co_await engine::NextFrame{};
  // A resumed tower opens at its next floor as a battle's first opening does.
  const bool opening =
      first && (step <= 1 || (mode == eBattleMode::SoulTower && mBattle->HasResumeData));
  // The start banner: the tower names its floor.
  const auto startText = [&](int floor) {
    return mode == eBattleMode::SoulTower
               ? GlobalData::GetLocalizeText("PAGE_SoulTower_BattleStart", floor)
               : GlobalData::GetLocalizeText("Battle_Start");
  };
  // A first begin at step 1 opens both decks, and so does a tower resumed at floor 7. A first
  // begin at step 3 in another mode, or a begin with floatValue 0, spawns only the changed deck.
  if (!opening) {
    changed->Spawn(wait, true);
    HomeEffectPort::Get().PlayEffectAll("UI_BattleStart", nullptr, 1.0f);
    m_BattleUI->PlayBattleStart(startText(mBattle != nullptr ? mBattle->CurrentEnemyStep() : step),
                                wait, "Anim_BattleStart");
    co_await WaitOut(routine);
    m_BattleUI->BattleUINextStep(m_CardDecks[0].get(), m_CardDecks[1].get(), step);
  } else {
    co_await StageBeginTalk();
    // The boss scene needs a scene number and its card, and is left out when the battle runs in a
    // loop.
    if (mBossSceneNumber > 0 && BossSceneCard() != nullptr && !BattleData::Instance().mLoopBattle) {
      co_await PlayBossScene(wait);
    }
    // Comes before the decks spawn, so that the cards come in with the resumed state and do not
    // change after they are seen.
    ApplyResumeData();
    m_BattleUI->PlayBattleStart(GlobalData::GetLocalizeText("Battle_Ready"), wait,
                                "Anim_BattleReady");
    m_CardDecks[0]->Spawn(wait, true);
    m_CardDecks[1]->Spawn(wait, false);
    // These modes let the clock run while the decks still come in. The others keep it held until
    // RoutineEnd at the bottom.
    if (mode == eBattleMode::Simulation || IsDungeonStepMode(mode)) mTimePause = false;
    co_await WaitOut(routine);
    m_BattleUI->BattleUIStart(m_CardDecks[0].get(), m_CardDecks[1].get());
    StartDuel2Sync();
    HomeEffectPort::Get().PlayEffectAll("UI_BattleStart", nullptr, 1.0f);
    // The start banner plays on while the decks begin.
    m_BattleUI->PlayBattleStart(startText(step), wait, "Anim_BattleStart");
  }
  if (mBattle != nullptr) {
    // Each side's next deck is looked up from the one now on the board, so this has to follow the
    // set-up of the new deck.
    m_BattleUI->SetupWatingDecks(mBattle->GetNextMyCardDeck(m_CardDecks[0]->GetCardDeck()),
                                 mBattle->GetNextEnemyCardDeck(m_CardDecks[1]->GetCardDeck()));
  }
  mActionPause = false;
  // States that arrived during the opening were held back. They are applied before Begin, while
  // the held actions wait until the mode steps are over.
  ApplyHeldStatesForNextBattle();
  if (opening) {
    // A resumed tower run is under way again: the next visit home does not offer it.
    PlayerSoulTowerData::Instance().ResumeSoulTower = false;
    m_CardDecks[0]->Begin(wait);
    m_CardDecks[1]->Begin(wait);
  } else {
    changed->Begin(wait);
  }
  co_await WaitOut(routine);
  BattleBeginModeSteps();
  if (mode == eBattleMode::Raid || mode == eBattleMode::GuildRaidBoss2 ||
      mode == eBattleMode::StackDmageRaid) {
    if (UIBattle_UIRaidMode* raid = m_BattleUI->RaidMode()) {
      raid->CheckBossAnnounce(wait);
      co_await WaitOut(routine);
    }
  }
  // Last of the held data, so that no action plays over the banner, the decks' begin or a boss
  // announcement.
  ApplyHeldActionsForNextBattle();
  if (mode == eBattleMode::Prolog) {
    BattleData::Instance().PrologSceneStep = "101_0";
    // The prologue's first talk is waited out here, with the clock still held, so the fight starts
    // only after it.
    co_await TalkAndWait(101, false);
  }
  // Set at the very end, so the opening, its banners and its talks come before the real start of
  // the play time.
  if (mBattle != nullptr) mBattle->mBattlePlayTimeRealStart = true;
  RoutineEnd(routine, "Process_BattleBegin", true, true);
}

engine::Task PAGE_Battle::Process_BattleComplete(ActionRoutine* routine) {
  // The lock spans the whole step completion, including the wait for the server, and is given back
  // on the last line.
  LockInput();
  // The stored answer is also the sign that the wait is over. One left from an earlier step would
  // end this step's wait at once, so it is cleared before the request goes out.
  mStepDropPacket.reset();
  RoutineBegin(routine);
  if (m_BattleUI->IsUIPause()) m_BattleUI->OnPauseClose();
  const eBattleMode mode = mBattle != nullptr ? mBattle->mBattleMode : eBattleMode::Simulation;
  if (mBattle != nullptr && IsDungeonStepMode(mode)) {
    // The wait ends with the answer only: the step result has no time-out of its own. The request
    // is awaited, so an answer that never comes ends in the disconnect handling, whose relogin
    // sends it again.
    mWaitForStageStepNetwork = routine->wait;
    routine->wait->IgnoreWaitingTimeout = true;
    // This count is what keeps the routine waiting; G2C_WorldDungeonStageStepAckHandler takes it
    // back. It is raised before the send so that an answer can never come first.
    routine->wait->IncrementWaitCount();
    C2G_WorldDungeonStageStep request;
    request.battle_mode = mode;
    request.dungeon_idn = mBattle->DungeonIDN;
    request.stage_idx = static_cast<std::uint8_t>(mBattle->DungeonStageIdx);
    request.difficulty = mBattle->DungeonDifficulty;
    // The finished step travels in floatValue here, not in intValue as at a battle's begin; 3.0 is
    // sent as step 3.
    request.step = static_cast<std::uint8_t>(routine->action->floatValue);
    // The request is captured by value, so a repeat after a relogin sends exactly the same step.
    // The answer goes through a Ref, and is dropped when the page has gone.
    const auto send = [this, request] {
      engine::Ref<PAGE_Battle> self(*this);
      Network::Instance()
          .SendAwaitedPacket<C2G_WorldDungeonStageStep, G2C_WorldDungeonStageStepAck>(
              request, [self](const G2C_WorldDungeonStageStepAck& ack) {
                if (PAGE_Battle* page = self.get()) page->G2C_WorldDungeonStageStepAckHandler(ack);
              });
    };
    // Cleared before the first send, so that a relogin from earlier does not count as a reason to
    // send this request again.
    PlayerDungeonData::Instance().IsRelogin = false;
    send();
    engine::Task waiting = battle_steps::WaitForStepAnswer(
        routine->wait.get(), PlayerDungeonData::Instance().IsRelogin,
        [this] { return mStepDropPacket != nullptr; }, send);
    co_await waiting;
    LockInput();
    // With the handle dropped, a late second answer can no longer lower the count of a wait that
    // is in use for something else.
    mWaitForStageStepNetwork.reset();
    // The local shared pointer keeps the answer alive through the whole reward routine, which
    // holds it by reference across many frames, even if another answer replaces the member
    // meanwhile.
    if (const std::shared_ptr<G2C_WorldDungeonStageStepAck> answer = mStepDropPacket) {
      co_await _Process_BattleReward(routine->wait.get(), *answer);
    }
    mStepDropPacket.reset();
  } else if (mBattle != nullptr && mode == eBattleMode::SoulTower) {
    co_await SoulTowerStep(routine);
  }
  // The clock is not released, as the step change or the end of the battle comes next.
  RoutineEnd(routine, "Process_BattleComplete", false, false);
  UnlockInput();
}

// Stores the answer before lowering the count, because the waiting routine looks for the stored
// answer when it wakes. The wait is empty when no step completion is waiting, and then only the
// answer is kept.
void PAGE_Battle::G2C_WorldDungeonStageStepAckHandler(const G2C_WorldDungeonStageStepAck& ack) {
  mStepDropPacket = std::make_shared<G2C_WorldDungeonStageStepAck>(ack);
  if (mWaitForStageStepNetwork) mWaitForStageStepNetwork->DecrementWaitCount();
}

// Replaces one side's deck in place. The same UIBattle_Deck is emptied and filled with the next
// card deck, and the battle's next begin for that side is then asked for through NextBegin.
engine::Task PAGE_Battle::Process_NextBattle(ActionRoutine* routine) {
  const BattleAction& action = *routine->action;
  const bool enemy = mBattle != nullptr && action.owner_battle_index == mBattle->EnemyBattleIndex();
  // owner_card_index carries the new step here, not a card. An enemy action with 3 gives enemyStep
  // 3, while myStep below is read from the battle. The side that did not move keeps its current
  // step.
  const int enemyStep = enemy                ? action.owner_card_index
                        : mBattle != nullptr ? mBattle->CurrentEnemyStep()
                                             : 0;
  const int myStep = !enemy               ? action.owner_card_index
                     : mBattle != nullptr ? mBattle->CurrentMyDeckStep()
                                          : 0;
  RoutineBegin(routine);
  UIBattle_Deck* deck = enemy ? GetEnemyDeck() : GetSelfDeck();
  UIBattle_Deck* other = enemy ? GetSelfDeck() : GetEnemyDeck();
  CommandUnSelect();
  // The dungeons' beaten decks have left with their step rewards already.
  const eBattleMode mode = mBattle != nullptr ? mBattle->mBattleMode : eBattleMode::Simulation;
  if (mode != eBattleMode::SoulTower && !IsDungeonStepMode(mode)) {
    deck->DestroyDeck(routine->wait.get(), mode);
    co_await WaitOut(routine);
  }
  // The old deck's effect names are copied before UnSet, since the same object lists the new
  // deck's effects later on.
  std::vector<std::string> destroy;
  for (const EffectInfo& info : deck->GetLoadEffectInfo().EffectInfoList())
    destroy.push_back(info.m_ID);
  deck->UnSet();
  // The server names the step it moved that side to; the client's battle follows it there.
  if (mBattle != nullptr && mBattle->WithServerSide())
    mBattle->Sync_NextBattle(enemy ? enemyStep : myStep, enemy);
  // Read only after the sync above, which may have moved this side to another deck.
  CardDeck* cards = mBattle == nullptr ? nullptr
                    : enemy            ? mBattle->mPlayerCardDeck_2
                                       : mBattle->mPlayerCardDeck_1;
  deck->Setup(cards, this, enemy);
  if (cards != nullptr) {
    for (const auto& card : cards->mCardList) {
      // Without a free widget the card is left out of the shown deck, and the others still get
      // theirs.
      UIBattle_Card* widget = PopBattleCard();
      if (widget == nullptr) continue;
      // The widget is tied to its card and deck before the deck takes it in, so the deck never
      // holds a blank one.
      widget->Init(*card, *deck, *this, m_BattleFront->PopBattleCardLarge());
      deck->AddBattleCard(widget);
    }
  }
  // Effects that the new deck or the other side still uses stay loaded.
  const LoadEffectInfo& wanted = deck->CollectEffectInfo();
  // If the old deck used A, B and C, the new one uses B and the other side C, only A stays on the
  // list to be destroyed.
  const auto used = [&](const std::string& id) {
    return wanted.FindEffect(id) != nullptr || other->GetLoadEffectInfo().FindEffect(id) != nullptr;
  };
  std::erase_if(destroy, used);
  // With preloading switched off by the flag, the call below only destroys the old effects and
  // loads none of the wanted ones.
  const bool destroyOnly =
      BattleData::Instance().HasGlobalFlag(eGlobalBattleConfigFlag::NotPreloadEffect);
  co_await _Process_LoadEffect_Async(wanted, &destroy, 5, destroyOnly);
  // What the old deck alone used goes now, before the new step begins.
  co_await engine::Resources::UnloadUnusedAssets();
  if (mBattle != nullptr) {
    m_BattleUI->UpdateBattleStep(enemyStep, myStep);
    mBattle->NextBegin(enemy);
  }
  mBattleBegin = true;
  // Held past the end of this routine; the release comes with the end of Process_BattleBegin.
  mTimePause = true;
  mBackgroundClickEnable = false;
  co_await engine::NextFrame{};
  RoutineEnd(routine, "Process_NextBattle", false, false);
}

// ---- activation ----

engine::Task PAGE_Battle::Process_CardActivated(ActionRoutine* routine) {
  // Stops the battle clock while a card holds the turn. A manual card keeps it stopped until its
  // command has been played, or until the card is put down.
  mTimePause = true;
  RoutineBegin(routine);
  const BattleAction& action = *routine->action;
  UIBattle_Card* card = FindBattleCard(action.owner_battle_index, action.owner_card_index);
  if (card == nullptr || card->GetCard() == nullptr) {
    engine::Log::Warning("? owner invalid!");
    // Without a card no command will ever come, so the clock has to be released here or the battle
    // would stop for good.
    mTimePause = false;
    RoutineEnd(routine, "Process_CardActivated", false, false);
    co_return;
  }
  // Card actions still pending from before are played out first, so the new turn starts on settled
  // cards.
  co_await DoRoutine_DeckActions(routine->wait.get());
  FocusActivatedCard(*card, routine->wait.get());
  // Only a still-running activation burst holds the card; the camera's move is not waited for.
  if (const float burst = card->ActiveEffectTimeLeft(); burst > 0) {
    routine->wait->AddWaitTime(burst);
    co_await WaitOut(routine);
  }
  mActiveCard = card;
  const bool automatic = mIsCurrentAutoBattle || IsAutomaticActivation(*card);
  // A simulation is commanded from both sides. A manual card on the enemy side turns the board, so
  // that its commands and targets are seen from its own side.
  if (!automatic && mBattle != nullptr && mBattle->mBattleMode == eBattleMode::Simulation &&
      card->Battle_Deck() != nullptr && card->Battle_Deck()->IsEnemy()) {
    TurnBoardToward(*card->Battle_Deck());
  }
  card->SetSelected(true);
  if (automatic) {
    // Cleared before firing: with no active card, a tap on auto during the display does not mark
    // this card to fire a second time.
    mActiveCard = nullptr;
    mSelectedCommand = nullptr;
    co_await AI_FireShown(*card);
  } else {
    // Commands and targets stay locked while the bars open and are unlocked once they stand.
    mCommandSelectEnable = false;
    mTargetCardSelectEnable = false;
    m_CommandContainer->Open(*card, routine->wait.get(), {}, true);
    m_UseItemCmdContainer->Open(*card, routine->wait.get(), {}, false);
    co_await WaitOut(routine);
    mCommandSelectEnable = true;
    mBackgroundClickEnable = true;
    mCardSelectEnable = true;
    mTargetCardSelectEnable = true;
    co_await ActivationGuideSteps();
    // Attack is preselected, so the player can go straight to choosing a target.
    m_CommandContainer->SetSelectedCommand(eCOMMAND_TYPE::Attack, nullptr, true, false);
    co_await engine::NextFrame{};
    // Auto may have been switched on while the bar opened or the guide talked. The pending mark is
    // cleared so the frame step does not fire the card again, and the card must still be the
    // active one.
    if (mIsCurrentAutoBattle && mActiveCard == card) {
      mPendingAutoFire = false;
      CommandUnSelect();
      co_await AI_FireShown(*card);
    }
  }
  // The clock stays held: a manual card holds it until its command has been played.
  RoutineEnd(routine, "Process_CardActivated", false, false);
}

// Handles a tap on one of the player's own ready cards. True means the tap was taken and a routine
// is to follow; false leaves the page as it was, since all the checks come before the first
// change.
bool PAGE_Battle::QueueActiveCardChange(UIBattle_Card& card) {
  if (mBattle == nullptr || !mBattle->HasBattleFlag(eBattleFlags::CanActivatedCardChange))
    return false;
  // Once a command is selected the tap belongs to that command and cannot change the card.
  if (mSelectedCommand != nullptr) return false;
  const Card* model = card.GetCard();
  const UIBattle_Deck* deck = card.Battle_Deck();
  if (model == nullptr || deck == nullptr || deck->GetCardDeck() == nullptr) return false;
  if (model->m_BattleCardType != eBATTLE_CARD_TYPE::Self || !model->IsReady()) return false;
  // Blocks further card taps and the clock until the queued routine sets them again, so that two
  // changes cannot be queued by a quick double tap.
  mCardSelectEnable = false;
  mTimePause = true;
  const int deckIndex = deck->GetCardDeck()->m_BattleIndex;
  const int cardIndex = card.CardIndex();
  Runtime& state = State();
  if (mActiveCard == nullptr) {
    // No card holds the bar: the tapped card is activated as the battle would (no action record).
    auto action = std::make_unique<BattleAction>();
    action->action_type = eBattleActionType::CardActivated;
    action->owner_battle_index = static_cast<std::uint8_t>(deckIndex);
    action->owner_card_index = static_cast<std::uint8_t>(cardIndex);
    if (std::unique_ptr<ActionRoutine> routine = MakeRoutine(std::move(action), {})) {
      state.queue.push_back(std::move(routine));
    }
    return true;
  }
  auto routine = std::make_unique<ActionRoutine>();
  // Tapping the active card puts it down; tapping another one switches to it. RunCardChangeRoutine
  // picks the method by this very name, so the texts must stay the same in both places.
  routine->name = &card == mActiveCard ? "Process_AcitveCardDeactive" : "Process_ActiveCardChange";
  routine->type = kNoBattleAction;
  // Takes indexes instead of the widget, so the card is looked up again when the routine runs. The
  // task keeps a bare pointer to its routine, which must therefore stay alive in the queue until
  // the task ends.
  routine->task = RunCardChangeRoutine(routine.get(), deckIndex, cardIndex);
  state.queue.push_back(std::move(routine));
  return true;
}

engine::Task PAGE_Battle::RunCardChangeRoutine(ActionRoutine* routine, int deckIndex,
                                               int cardIndex) {
  // Held until the frame step takes it up, as the action routines are.
  co_await engine::NextFrame{};
  // An exception is kept as text in the routine, so it does not escape from the task.
  try {
    if (routine->name == "Process_ActiveCardChange") {
      co_await Process_ActiveCardChange(routine, deckIndex, cardIndex);
    } else {
      co_await Process_AcitveCardDeactive(routine);
    }
  } catch (const std::exception& e) {
    routine->error = e.what();
  } catch (...) {
    routine->error = "unknown exception";
  }
}

engine::Task PAGE_Battle::Process_ActiveCardChange(ActionRoutine* routine, int deckIndex,
                                                   int cardIndex) {
  // There is no action record behind this routine, so its beginning is written out here and its
  // end below does not go through RoutineEnd.
  if (mBattle != nullptr) mBattle->CurrentBattleAction = kNoBattleAction;
  routine->wait = WaitEventDelegate::POP();
  if (mOnRoutineStart) mOnRoutineStart(*routine);
  mBattleClickEnable = false;
  mCommandSelectEnable = false;
  mTargetCardSelectEnable = false;
  mBackgroundClickEnable = false;
  if (UIBattle_Card* active = mActiveCard) {
    // Marks the card as one the player has already had up by hand, before the bar moves away from
    // it.
    if (Card* model = active->GetCard()) model->m_ManualActivated = true;
    m_CommandContainer->Close(routine->wait.get());
    co_await WaitOut(routine);
    active->SetSelected(false);
    // The card that held the bar is fully let go before the next is looked up; if that one is not
    // found, no card is active.
    mActiveCard = nullptr;
  }
  if (UIBattle_Card* card = FindBattleCard(deckIndex, cardIndex)) {
    mActiveCard = card;
    card->SetSelected(true);
    mSelectedCommand = nullptr;
    m_CommandContainer->Open(*card, routine->wait.get(), {}, true);
    co_await WaitOut(routine);
  }
  mCommandSelectEnable = true;
  mBackgroundClickEnable = true;
  mCardSelectEnable = true;
  mTargetCardSelectEnable = true;
  m_CommandContainer->SetSelectedCommand(eCOMMAND_TYPE::Attack, nullptr, true, false);
  // RoutineEnd would push an action to the battle and check it as finished, and there is none. The
  // clock stays held, because the new card now waits for its command.
  WaitEventDelegate::Release(std::move(routine->wait));
  mBattleClickEnable = true;
}

// Puts the active card down without another taking its place. Both command bars close before the
// selection mark goes.
engine::Task PAGE_Battle::Process_AcitveCardDeactive(ActionRoutine* routine) {
  if (mBattle != nullptr) mBattle->CurrentBattleAction = kNoBattleAction;
  routine->wait = WaitEventDelegate::POP();
  if (mOnRoutineStart) mOnRoutineStart(*routine);
  mBattleClickEnable = false;
  if (UIBattle_Card* active = mActiveCard) {
    if (Card* model = active->GetCard()) model->m_ManualActivated = true;
    m_CommandContainer->Close(routine->wait.get());
    m_UseItemCmdContainer->Close(routine->wait.get());
    co_await WaitOut(routine);
    active->SetSelected(false);
    mActiveCard = nullptr;
  }
  // Takes away the target marks of the card just put down, which would otherwise still invite a
  // tap.
  TargetSelectionActive(nullptr, eSKILL_TARGET_TYPE::None, nullptr);
  mCommandSelectEnable = false;
  mBackgroundClickEnable = false;
  mTargetCardSelectEnable = false;
  // Only card taps stay open, so the player can bring a card up again, while commands and targets
  // need an active card first.
  mCardSelectEnable = true;
  // No card waits for a command any more, so a battle run by the client goes on. One run by the
  // server keeps its clock as it is.
  if (mBattle == nullptr || !mBattle->WithServerSide()) mTimePause = false;
  WaitEventDelegate::Release(std::move(routine->wait));
  mBattleClickEnable = true;
}

// The card must have a model, which Process_CardActivated checks beforehand. Outside a simulation
// the kind of card alone decides here; the caller tests the auto setting itself.
bool PAGE_Battle::IsAutomaticActivation(const UIBattle_Card& card) const {
  const Card& model = *card.GetCard();
  if (mBattle == nullptr || mBattle->mBattleMode != eBattleMode::Simulation)
    return !model.IsManualCardType();
  // A simulation is played from either side: every card waits for a command unless on auto.
  if (model.m_BattleCardType == eBATTLE_CARD_TYPE::RaidBossSimulation) return true;
  const bool enemySide = card.Battle_Deck() != nullptr && card.Battle_Deck()->IsEnemy();
  // In a battle test the enemy side can play by itself while the player's side still waits for
  // commands.
  if (enemySide && BattleData::Instance().IsEnemyAutoInBattleTest) return true;
  return mIsCurrentAutoBattle;
}

// Makes the given deck the near side and flips the other. Everything the page remembers about
// sides has to turn with them, hence the changes to the target type and the picks below.
void PAGE_Battle::TurnBoardToward(UIBattle_Deck& deck) {
  UIBattle_Deck* other =
      m_CardDecks[0].get() == &deck ? m_CardDecks[1].get() : m_CardDecks[0].get();
  deck.SetIsEnemy(false);
  if (other != nullptr) other->SetIsEnemy(!other->IsEnemy());
  // The remembered kind of target is mirrored, since a deck that was Friend is Enemy from the new
  // side. Friend_All becomes Enemy_All in the same way, and other kinds do not depend on the side.
  switch (mLastTargetType) {
    case eSKILL_TARGET_TYPE::Friend:
      mLastTargetType = eSKILL_TARGET_TYPE::Enemy;
      break;
    case eSKILL_TARGET_TYPE::Friend_All:
      mLastTargetType = eSKILL_TARGET_TYPE::Enemy_All;
      break;
    case eSKILL_TARGET_TYPE::Enemy:
      mLastTargetType = eSKILL_TARGET_TYPE::Friend;
      break;
    case eSKILL_TARGET_TYPE::Enemy_All:
      mLastTargetType = eSKILL_TARGET_TYPE::Friend_All;
      break;
    default:
      break;
  }
  // The earlier picks were made from the other side.
  mTargetedCard = mPrevTargetedCard = mEnemyTargetedCard = mPrevEnemyTargetedCard = nullptr;
}

// Moves the camera to a card that may wait for a command. On auto it stays still, or it would jump
// from card to card at each turn.
void PAGE_Battle::FocusActivatedCard(const UIBattle_Card& card, WaitEventDelegate* wait) {
  if (mIsCurrentAutoBattle) return;
  const float moved = BattleCameraMoveToCard(card, 0.2f);
  if (wait != nullptr) wait->AddWaitTime(moved);
  const bool dims = mBattle == nullptr || !mBattle->HasBattleFlag(eBattleFlags::DisableAlphaUIMode);
  // The HUD is dimmed only for a card outside the enemy deck. The attack, defence and casting
  // routines bring it back to full when such a card acts.
  if (m_BattleUI && card.Battle_Deck() != GetEnemyDeck() && dims) m_BattleUI->SetAlphaUIMode(0.4f);
}

// ---- attack and defence ----

engine::Task PAGE_Battle::Process_FireAttack(ActionRoutine* routine) {
  RoutineBegin(routine);
  const BattleAction& action = *routine->action;
  // The result of the attack is already in the cards. Holding the card info keeps the new values
  // from showing before the blow lands.
  CardInfoUpdatePause(true);
  CommandUnSelect();
  const bool serverRun = mBattle != nullptr && mBattle->WithServerSide();
  if (serverRun && m_BattleUI) {
    m_BattleUI->HideCommandWaiting(true);
    m_BattleUI->HideCommandWaiting(false);
  }
  UIBattle_Card* owner = FindBattleCard(action.owner_battle_index, action.owner_card_index);
  UIBattle_Card* target = FindBattleCard(action.target_battle_index, action.target_card_index);
  WaitEventDelegate* wait = routine->wait.get();
  // A bad index skips the whole show, but the routine still ends in order, so the action is given
  // back and the battle goes on.
  if (owner == nullptr || target == nullptr) {
    engine::Log::Warning("? owner or target invalid!");
  } else {
    if (owner->Battle_Deck() != nullptr && !owner->Battle_Deck()->IsEnemy())
      m_BattleUI->SetAlphaUIMode(1.0f);
    // The camera rests only on auto in a battle run by the client. With the server running the
    // battle it moves to the target even on auto.
    if (!(mIsCurrentAutoBattle && !serverRun))
      wait->AddWaitTime(BattleCameraMoveToCard(*target, 0.2f));
    m_CommandContainer->Close(wait);
    m_UseItemCmdContainer->Close(wait);
    // The target's card actions play once: on the effect's hit, or after it when no hit came.
    auto played = std::make_shared<bool>(false);
    // The hit event may come after the page or the card has gone, so the callback holds both by
    // Ref and shares the played flag instead of pointing into this routine.
    engine::Ref<PAGE_Battle> self(*this);
    engine::Ref<UIBattle_Card> hitCard(target);
    // For an attack, floatValue is a mark and not an amount: exactly 1 means critical.
    const bool critical = action.floatValue == 1.0f;
    PlayAttackEffect(*owner, *target, AttackEffectId(*owner), wait,
                     [self, hitCard, played, critical, wait](eCLEventCallbackActionType type) {
                       PAGE_Battle* page = self.get();
                       if (page == nullptr || *played || type != eCLEventCallbackActionType::OnHit)
                         return;
                       *played = true;
                       page->m_BattleBoard->PlayTween(critical
                                                          ? UIBattle_Board::kCriticalAttackShake
                                                          : UIBattle_Board::kNormalAttackShake);
                       // Released just before the card actions, so the values change together with
                       // the hit.
                       page->CardInfoUpdatePause(false);
                       if (UIBattle_Card* card = hitCard.get()) card->DoCardActions(wait);
                     });
    // The target's actions started by the hit use the same wait, so this covers the effect and
    // those actions together.
    co_await WaitOut(routine);
    owner->PlayActivation(false);
    // The flag is set before the fallback plays. A hit event arriving after that returns early and
    // does not reach the wait, which goes back to the pool at the end of the routine.
    if (!*played) {
      // No hit event came: the target's actions play after the effect.
      *played = true;
      CardInfoUpdatePause(false);
      target->DoCardActions(wait);
      co_await WaitOut(routine);
    }
    // Plays what is left on all cards, such as effects on others, together with the post and
    // finish phases that the hit did not run.
    co_await DoRoutine_DeckActions(wait);
    BattleCameraMoveReset(0.5f);
    owner->SetSelected(false);
    target->SetTarget(false);
    co_await engine::NextFrame{};
    const eBattleMode mode = mBattle != nullptr ? mBattle->mBattleMode : eBattleMode::Simulation;
    if (mode == eBattleMode::Raid || mode == eBattleMode::GuildRaidBoss2 ||
        mode == eBattleMode::StackDmageRaid) {
      if (UIBattle_UIRaidMode* raid = m_BattleUI->RaidMode()) {
        raid->CheckBossAnnounce(wait);
        co_await WaitOut(routine);
      }
    }
    co_await CrackBossHitDrop(action, *target);
  }
  // Cleared only if it is still this card, so another card that has become active keeps its turn.
  if (mActiveCard == owner) mActiveCard = nullptr;
  // The path with an invalid card never lifted the pause, so it is lifted here for both.
  CardInfoUpdatePause(false);
  RoutineEnd(routine, "Process_FireAttack", true, true);
  // Comes after RoutineEnd, when the battle has its action back and this attack counts as over.
  if (mBattle != nullptr) mBattle->CheckTurnCount();
}

engine::Task PAGE_Battle::Process_FireDefense(ActionRoutine* routine) {
  RoutineBegin(routine);
  const BattleAction& action = *routine->action;
  CardInfoUpdatePause(true);
  CommandUnSelect();
  const bool serverRun = mBattle != nullptr && mBattle->WithServerSide();
  if (serverRun && m_BattleUI) {
    m_BattleUI->HideCommandWaiting(true);
    m_BattleUI->HideCommandWaiting(false);
  }
  UIBattle_Card* owner = FindBattleCard(action.owner_battle_index, action.owner_card_index);
  WaitEventDelegate* wait = routine->wait.get();
  // The record can also mark the defence itself as invalid; nothing is shown then, but the turn
  // still ends as usual.
  if (owner == nullptr || action.skill_invalid) {
    engine::Log::Warning("? owner invalid!");
  } else {
    if (serverRun && owner->GetCard() != nullptr) {
      // In a battle run by the server the client's card never started its own cooldown, so the
      // values come from the record, with floatValue serving as both times.
      owner->GetCard()->Sync_FireDefenseCooltime(action.intValue, action.floatValue,
                                                 action.floatValue);
    }
    if (owner->Battle_Deck() != nullptr && !owner->Battle_Deck()->IsEnemy())
      m_BattleUI->SetAlphaUIMode(1.0f);
    // Filled by the effect call below and then waited for; it stays 0 if the effect reports no
    // length.
    float seconds = 0.0f;
    HomeEffectPort::Get().PlayEffectEmitterCloneDelayed(kDefenseEffect, "Act",
                                                        owner->CardEffectScale(), false,
                                                        &owner->gameObject(), true, 0.0f, &seconds);
    wait->AddWaitTime(seconds);
    m_CommandContainer->Close(wait);
    m_UseItemCmdContainer->Close(wait);
    co_await WaitOut(routine);
    owner->PlayActivation(false);
    CardInfoUpdatePause(false);
    // The same three phases as DoRoutine_DeckActions, but for the defending card alone, since a
    // defence has no other card to show.
    owner->DoCardActions(wait);
    co_await WaitOut(routine);
    owner->DoPostCardActions(wait);
    co_await WaitOut(routine);
    owner->DoFinishCardActions(wait);
    co_await WaitOut(routine);
    BattleCameraMoveReset(0.5f);
    owner->SetSelected(false);
    co_await engine::NextFrame{};
  }
  if (mActiveCard == owner) mActiveCard = nullptr;
  CardInfoUpdatePause(false);
  RoutineEnd(routine, "Process_FireDefense", true, true);
  if (mBattle != nullptr) mBattle->CheckTurnCount();
}

// ---- skills ----

namespace {

// Null covers three cases alike: a widget without a card, an index without a skill, and a skill
// that is not an active one.
ActiveSkillBase* LookUpSkill(UIBattle_Card& owner, int index) {
  Card* card = owner.GetCard();
  if (card == nullptr) return nullptr;
  return dynamic_cast<ActiveSkillBase*>(card->FindSkill(index));
}

}  // namespace

engine::Task PAGE_Battle::Process_CastingSkill(ActionRoutine* routine) {
  RoutineBegin(routine);
  // Casting has no hit to wait for, so the card info runs on, unlike in the attack.
  CardInfoUpdatePause(false);
  CommandUnSelect();
  const bool serverRun = mBattle != nullptr && mBattle->WithServerSide();
  if (serverRun && m_BattleUI) {
    m_BattleUI->HideCommandWaiting(true);
    m_BattleUI->HideCommandWaiting(false);
  }
  BattleCameraMoveReset(0.5f);
  const BattleAction& action = *routine->action;
  UIBattle_Card* owner = FindBattleCard(action.owner_battle_index, action.owner_card_index);
  WaitEventDelegate* wait = routine->wait.get();
  if (owner == nullptr) {
    engine::Log::Warning("? owner invalid!");
  } else {
    if (owner->Battle_Deck() != nullptr && !owner->Battle_Deck()->IsEnemy())
      m_BattleUI->SetAlphaUIMode(1.0f);
    owner->PlayActivation(false);
    if (ActiveSkillBase* skill = LookUpSkill(*owner, action.skill_idx)) {
      if (serverRun && owner->GetCard() != nullptr) {
        // Nothing casts here: the server's cast is mirrored for the gauges and the card info.
        UIBattle_Card* target =
            FindBattleCard(action.target_battle_index, action.target_card_index);
        skill->Sync_CastingSkill_Action(*owner->GetCard(), action.floatValue,
                                        target != nullptr ? target->GetCard() : nullptr);
      }
      // Shown after the sync above, so that the casting display finds the skill's mirrored state.
      owner->ActiveSkillCasting(skill, false, wait);
      m_CommandContainer->Close(wait);
      m_UseItemCmdContainer->Close(wait);
      co_await WaitOut(routine);
    } else {
      engine::Log::Warning("? active skill invalid:" + std::to_string(action.skill_idx));
    }
    owner->SetSelected(false);
  }
  // Runs even when the owner or the skill was not found, so that pending card actions never stay
  // behind.
  co_await DoRoutine_DeckActions(wait);
  if (mActiveCard == owner) mActiveCard = nullptr;
  RoutineEnd(routine, "Process_CastingSkill", true, true);
}

engine::Task PAGE_Battle::Process_CastingEndSkill(ActionRoutine* routine) {
  // Taken before the routine begins and kept past its end, so the clock cannot move between the
  // end of the casting and the firing.
  if (PauseCanEnd()) mTimePause = true;
  RoutineBegin(routine);
  CardInfoUpdatePause(true);  // held on through the firing that follows
  const BattleAction& action = *routine->action;
  if (UIBattle_Card* owner = FindBattleCard(action.owner_battle_index, action.owner_card_index)) {
    const bool clientAuto =
        mIsCurrentAutoBattle && mBattle != nullptr && !mBattle->WithServerSide();
    if (!clientAuto) routine->wait->AddWaitTime(BattleCameraMoveToCard(*owner, 0.2f));
    // No skill means that the casting display on the card ends.
    owner->ActiveSkillCasting(nullptr, false, routine->wait.get());
    co_await WaitOut(routine);
  }
  // The clock stays held for the firing that follows.
  RoutineEnd(routine, "Process_CastingEndSkill", false, true);
}

// Process_FireSkill and the skill effect: PAGE_BattleSkill.cpp.

// ---- death, resurrection, respawn ----

engine::Task PAGE_Battle::Process_ForcedAllDead(ActionRoutine* routine) {
  RoutineBegin(routine);
  const BattleAction& action = *routine->action;
  // The deaths are played by the shared sub-routine. Only the side of the action matters here, not
  // its card index.
  co_await SubProcess_AllDead(routine->wait.get(), action.owner_battle_index,
                              eBattleAllDeadType::ForcedDead);
  m_BattleUI->SetBattleCardInfoEnabled(true);
  // The record decides about the clock: intValue 1 releases it, any other value keeps it held. The
  // name passed on is not the method's own, so a search for one does not find the other.
  RoutineEnd(routine, "Process_BattleForcedDead", action.intValue == 1, false);
}

engine::Task PAGE_Battle::Process_ResurrectionCard(ActionRoutine* routine) {
  RoutineBegin(routine);
  const BattleAction& action = *routine->action;
  // Anything other than 1 counts as side 0, so the deck index always stays within the two decks.
  const int side = action.owner_battle_index == 1 ? 1 : 0;
  UIBattle_Card* widget = m_CardDecks[side]->GetCard(action.owner_card_index);
  Card* card = widget != nullptr ? widget->GetCard() : nullptr;
  // The record names the card as well as its place. If another deck stands there by now, the
  // numbers differ and nobody is revived by mistake.
  if (card != nullptr && card->m_CardData.card_idn == action.intValue) {
    card->PreResurrection();
    card->SetResurrection(action.floatValue, false);
    co_await DoRoutine_DeckActions(routine->wait.get());
  }
  m_BattleUI->SetBattleCardInfoEnabled(true);
  RoutineEnd(routine, "Process_ResurrectionCard", true, false);
}

engine::Task PAGE_Battle::Process_BattleRespawn(ActionRoutine* routine) {
  RoutineBegin(routine);
  // The clock is released at the start, so it already runs during the two seconds below, and
  // RoutineEnd has nothing left to release.
  mTimePause = false;
  PlayMusic(true, false, true);
  if (mBattle != nullptr && mBattle->mBattleMode == eBattleMode::Raid) {
    // In a raid the defeat popup may still be open when the cards come back, and it would cover
    // the fight.
    if (PopupManager* popups = PopupManager::Instance())
      popups->CloseCurrentPopupByName("POPUP_BattleDefeat");
  }
  routine->wait->AddWaitTime(2.0f);
  co_await WaitOut(routine);
  // The defeat set normal speed; the cards come back at the speed the button shows.
  m_BattleUI->UpdateBattleSpeed(mCurrentBattleSpeedIdx);
  RoutineEnd(routine, "Process_BattleRespawn", false, true);
}
