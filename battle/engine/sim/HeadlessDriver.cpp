/*
 * Plays a battle from its set-up to the end with no presentation. Run builds the battle if there
 * is none yet, then repeats Frame until a BattleFinished action has been handled or a watchdog
 * limit is reached. A frame ticks the battle, queues a card's activation when one is due, and
 * passes the queued actions to their routines, which call back into the battle and may queue more.
 * Taking actions sets held_, which stops the battle clock; the routines decide when Release lets
 * it run again.
 */
#include "battle/engine/sim/HeadlessDriver.h"

#include <algorithm>

#include "battle/engine/DeckBuilder.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/TowerRankingMessages.h"
#include "net/messages/_P_WorldDungeonStageStartAck.h"

namespace {

// Build starts the battle on the first floor, so the server keeps only those after it: floors 5,
// 6, 7 leave 6 and 7. The empty test is needed because erasing at begin() of an empty vector is
// undefined.
ScriptedServer::Floors LaterFloors(const BattleSetup& setup) {
  ScriptedServer::Floors floors = setup.floors;
  if (!floors.empty()) floors.erase(floors.begin());
  return floors;
}

}  // namespace

HeadlessDriver::HeadlessDriver(const BattleSetup& setup, Options options)
    : setup_(setup), options_(options), server_(LaterFloors(setup)) {
  // The clamp keeps the frame step between 0.0001 and 1 second, and a rate of 0 cannot divide by
  // zero.
  const double fps = std::clamp(options_.fps, 1.0, 10000.0);
  dt_ = static_cast<float>(1.0 / fps);
}

HeadlessDriver::~HeadlessDriver() {
  // Done in the destructor's body, while the battle and the log, both members, still exist.
  if (data_.mBattle) log_.Detach(*data_.mBattle);
}

// Fills in the shared configuration, lets the mode choose how the battle is made, then sets the
// seed, stepping and log before Begin starts play. Returns false with an error if the mode is not
// handled or its set-up call fails. A mode lacking its opponents (no enemy steps for Prolog, no
// floors, no training boss) leaves built false and gets the general error.
bool HeadlessDriver::Build(std::string& error) {
  data_.mContent = &setup_.content;
  data_.mBattleConfig = setup_.battle_config;
  data_.mCardConfig = setup_.card_config;
  data_.mGameConfigFlags = setup_.game_flags;
  // The function keeps this driver's address, so the driver must stay where it is for as long as
  // data_ may call it.
  data_.mPorts.PlayerIdx = [this] { return setup_.player_idx; };
  bool built = false;
  switch (setup_.mode) {
    case eBattleMode::Prolog: {
      // Only the first enemy step is used in this mode; later ones are ignored.
      if (setup_.enemy_steps.empty()) break;
      std::vector<CS_CardBaseData> self(setup_.deck.begin(), setup_.deck.end());
      std::vector<CS_CardBaseData> enemy(setup_.enemy_steps.front().begin(),
                                         setup_.enemy_steps.front().end());
      built = data_.SetupBattleProlog("", "", "", self, enemy);
      break;
    }
    case eBattleMode::WorldDungeon:
    case eBattleMode::HeavenialDungeon: {
      // The battle is made from a server's stage-start answer, so one is filled in here from the
      // set-up.
      G2C_WorldDungeonStageStartAck ack;
      ack.battle_mode = setup_.mode;
      ack.battle_flags = setup_.flags;
      ack.result = eWorldDungeonStageStartAckResult::Success;
      ack.dungeon_idn = setup_.dungeon_idn;
      ack.stage_idx = static_cast<std::uint8_t>(setup_.stage_idx);
      ack.difficulty = setup_.difficulty;
      ack.stage_start_time = setup_.start_time;
      _P_WorldDungeonStageStartAck& data = ack.ack_data.emplace();
      data.step_max = static_cast<std::uint8_t>(setup_.enemy_steps.size());
      // The steps are joined into one list in step order, with their count in step_max: steps of
      // 3, 2 and 1 cards give six cards and a step_max of 3.
      for (const auto& step : setup_.enemy_steps) {
        data.monster_card_list.insert(data.monster_card_list.end(), step.begin(), step.end());
      }
      data.support_card = setup_.supporter;
      built = data_.SetupBattleWorldDungeon(ack, setup_.deck, setup_.bag, setup_.boss_index);
      break;
    }
    case eBattleMode::SoulTower:
      if (setup_.floors.empty()) break;
      built = data_.SetupBattleSoulTower(setup_.deck, setup_.floors.front().second,
                                         setup_.max_floor, setup_.soultower_key, setup_.time_type,
                                         setup_.flags, setup_.floors.front().first);
      break;
    case eBattleMode::TrainingCenter: {
      if (!setup_.training_boss) break;
      G2C_TrainingCenterBattleStartAck ack;
      ack.result = eTrainingBattleStartResult::Success;
      ack.battle_key = setup_.battle_key;
      ack.battle_flags = setup_.flags;
      ack.boss_card_data = *setup_.training_boss;
      ack.max_turn = setup_.max_turn;
      built = data_.SetupBattleTrainingCenter(setup_.deck, ack, 0);
      break;
    }
    default:
      error = "the headless driver does not build " + ToName(setup_.mode) + " battles yet";
      return false;
  }
  if (!built) {
    error = "the set-up does not make a " + ToName(setup_.mode) + " battle (see the log for why)";
    return false;
  }
  Battle& b = *data_.mBattle;
  // A seed in the options wins over the set-up's; with neither, the builder's own stays. Seeding
  // comes before Begin so that draws from there on repeat with the same seed.
  if (options_.seed) {
    b.InitRandomModule(*options_.seed);
  } else if (setup_.seed) {
    b.InitRandomModule(*setup_.seed);
  }
  b.mStepEveryMillisecond = options_.step_every_millisecond;
  // Attached before Begin, so the log is in place for whatever the start of the battle reports.
  if (options_.keep_log) log_.Attach(b);
  now_ = setup_.start_time;
  b.Begin(setup_.mode == eBattleMode::SoulTower ? b.StartSoulTowerStage : 1);
  return true;
}

bool HeadlessDriver::Run(std::string& error) {
  if (!data_.mBattle && !Build(error)) return false;
  Battle& b = *data_.mBattle;
  while (!finished_) {
    // Both limits are needed. While the clock is held no battle time passes, so a hold that is
    // never released can be ended only by the frame count. With no holds and ticks of 1/60 second,
    // the default 4 hours come first, at 864,000 frames.
    if (frames_ >= setup_.script.watchdog_frames || b.SimMs() >= setup_.script.watchdog_battle_ms) {
      error = "watchdog: the battle did not finish within " + std::to_string(frames_) +
              " frames and " + std::to_string(b.SimMs()) + " ms of battle time";
      return false;
    }
    Frame();
  }
  if (options_.keep_log) log_.Finish(b);
  return true;
}

// The order matters: the clocks move first, then a card may be activated, and Collect comes last
// so that actions queued by either are handled in the same frame. Collect also runs in held
// frames, which is how a chain of actions goes on while the battle clock stands still.
void HeadlessDriver::Frame() {
  ++frames_;
  Battle& b = *data_.mBattle;
  std::int64_t ran = 0;
  if (!held_) ran = b.Tick(dt_);
  // Presentation takes no time here: the real clock moves with the battle clock.
  b.TickReal(static_cast<float>(static_cast<double>(ran) / 1000.0), now_);
  // Moved after TickReal, which therefore gets the time at the frame's start. If 16 ms ran,
  // TickReal gets 0.016 s and now_ then moves on 16 ms; a held frame adds nothing.
  now_ = now_.AddMilliseconds(static_cast<double>(ran));
  // An activation is looked for only while the clock runs, nothing is waiting and neither side is
  // reported all dead, so it cannot be mixed in with actions still to be handled.
  if (!held_ && !b.HasBattleAction() && b.CheckAllDead(false) == Battle::kNone) {
    if (Card* card = b.FindActivatedCard(setup_.script.auto_battle)) {
      std::unique_ptr<BattleAction> a = b.POP_BattleAction(card, nullptr);
      a->action_type = eBattleActionType::CardActivated;
      b.AddBattleAction(std::move(a), false);
    }
  }
  Collect();
}

void HeadlessDriver::Collect() {
  Battle& b = *data_.mBattle;
  if (!b.HasBattleAction()) return;
  held_ = true;
  std::vector<std::unique_ptr<BattleAction>> batch;
  // The swap leaves the battle an empty list. Actions queued by the routines go there and wait for
  // the next frame, and the loop below does not walk a vector that is growing.
  batch.swap(b.mBattleActionList);
  for (auto& action : batch) {
    RunRoutine(*action);
    // Actions after the finish are not run, but the loop below still hands the whole batch back to
    // the battle.
    if (action->action_type == eBattleActionType::BattleFinished) break;
  }
  for (auto& action : batch) b.PUSH_BattleAction(std::move(action));
}

// Answers one action at once, where a presentation would take time. A case that does not call
// Release leaves the clock held, so a later action has to release it or finish the battle.
void HeadlessDriver::RunRoutine(const BattleAction& action) {
  Battle& b = *data_.mBattle;
  b.CurrentBattleAction = action.action_type;
  switch (action.action_type) {
    case eBattleActionType::BattleBegin:
      b.mBattlePlayTimeRealStart = true;
      Release();
      break;
    case eBattleActionType::BattleComplete:
      // The action's floatValue carries the cleared floor. If the server has a later one, its deck
      // is built and added; otherwise the tower is ended by force. The clock stays held either
      // way.
      if (b.mBattleMode == eBattleMode::SoulTower) {
        const auto cleared = static_cast<std::int32_t>(action.floatValue);
        if (auto next = server_.NextFloor(cleared)) {
          const DeckBuilder builder(b.Content(), b.mCardConfig);
          b.AddEnemyDeckAndNextBattle(
              next->first, builder.MakeMonsterDeck(b.EnemyBattleIndex(), next->first, next->second,
                                                   eBATTLE_CARD_TYPE::Monster));
        } else {
          b.ForcedBattleFinished(b.EnemyBattleIndex(),
                                 eBATTLE_FORCED_FINISHED_REASON::SoulTowerFinished, -1);
        }
      }
      break;
    case eBattleActionType::NextBattle:
      b.NextBegin(action.owner_battle_index == b.EnemyBattleIndex());
      break;
    case eBattleActionType::CardActivated:
      CardActivated(action);
      break;
    case eBattleActionType::FireAttack:
    case eBattleActionType::FireDefense:
    case eBattleActionType::FireSkill:
      // The turn count is checked while the clock is still held, before play goes on.
      b.CheckTurnCount();
      Release();
      break;
    case eBattleActionType::CastingEndSkill:
      break;  // the FireSkill that follows releases the clock
    case eBattleActionType::BattleFinished:
      finished_ = true;
      break;
    case eBattleActionType::BattleContinueCheck:
      if (setup_.script.accept_continue) {
        b.Respawn();
      } else {
        // A refused continue queues the finish instead of setting finished_ here, so it passes
        // through Collect in the next frame like other finishes, with the play time and the
        // AllDead reason.
        std::unique_ptr<BattleAction> a = b.POP_BattleAction();
        a->action_type = eBattleActionType::BattleFinished;
        a->owner_battle_index = b.MyBattleIndex();
        a->floatValue = static_cast<float>(b.Time_PlayTotal());
        a->intValue = static_cast<std::int32_t>(eBATTLE_FORCED_FINISHED_REASON::AllDead);
        b.AddBattleAction(std::move(a), false);
      }
      break;
    case eBattleActionType::BattleEvent:
      // A false answer from EventAccept keeps the clock held.
      if (b.mBattleEvent.EventAccept(b, action.intValue, setup_.script.accept_events)) Release();
      break;
    case eBattleActionType::ForcedAllDead:
      b.ForcedAllDead(action.owner_battle_index, eBattleAllDeadType::ForcedDead);
      if (action.intValue == 1) Release();
      break;
    default:
      // Actions with no routine of their own must still release, or the battle would stand still
      // until the frame limit.
      Release();
      break;
  }
}

// Turns an activation into an attack, defence or skill: by the script's command if one fits,
// otherwise by the card's AI. A card that can no longer be found releases the clock and is not
// counted.
void HeadlessDriver::CardActivated(const BattleAction& action) {
  Battle& b = *data_.mBattle;
  Card* card = b.FindCard(action.owner_battle_index, action.owner_card_index);
  if (card == nullptr) {
    Release();
    return;
  }
  // Counts activations of both sides, AI cards included, so a command's number is its place in the
  // whole battle and not among the player's own turns.
  ++activations_;
  const BattleScript::Command* command = nullptr;
  for (const BattleScript::Command& c : setup_.script.commands) {
    // The loop does not stop at a match, so of two commands for the same activation the later in
    // the list wins.
    if (c.activation == activations_) command = &c;
  }
  // A command that falls on a card not played manually is dropped, and the AI acts for it.
  if (command != nullptr && card->IsManualCardType()) {
    Card* target = nullptr;
    if (command->target >= 0) {
      const bool uses_skill =
          command->command == eCOMMAND_TYPE::Skill || command->command == eCOMMAND_TYPE::UseItem;
      const SkillBase* skill = uses_skill ? card->FindSkill(command->skill) : nullptr;
      // The skill decides which deck the target index refers to. Target 1 with a skill not aimed
      // at enemies is card 1 of the card's own deck; with an attack, or a skill that is not found,
      // it is card 1 of the opposing deck.
      const bool friendly = skill != nullptr && !skill->mDesign->TargetIsEnemy();
      CardDeck* deck = friendly ? card->mDeck : b.OpposingDeckOf(card->BattleIndex());
      if (deck != nullptr) target = deck->FindCard(command->target);
    }
    switch (command->command) {
      case eCOMMAND_TYPE::Skill:
      case eCOMMAND_TYPE::UseItem:
        b.FireSkill(*card, command->skill, target);
        break;
      case eCOMMAND_TYPE::Defense:
        b.FireDefense(*card);
        break;
      default:
        b.FireAttack(*card, target);
        break;
    }
  } else {
    SkillBase* skill = nullptr;
    std::vector<Card*> targets;
    const eCOMMAND_TYPE type = card->FindAI_Fire(skill, targets);
    // With nobody to aim at the activation passes without an action, and the clock must be
    // released here.
    if (targets.empty()) {
      Release();
      return;
    }
    // Drawn from the battle's own random module, so a seeded run repeats. Three targets draw from
    // 0 to 2. A single target still uses a draw, and skipping it would shift the later ones.
    Card* target = targets[static_cast<std::size_t>(
        b.RandomModule.NextRange(0, static_cast<std::int32_t>(targets.size()) - 1))];
    // Any other answer from the AI, a Skill type without a skill included, becomes a plain attack.
    if (type == eCOMMAND_TYPE::Skill && skill != nullptr) {
      b.FireSkill(*card, skill->mIndex, target);
    } else {
      b.FireAttack(*card, target);
    }
  }
  // If firing queued an action, that action's routine deals with the clock. If it queued nothing,
  // no routine would follow, so the hold ends here.
  if (!b.HasBattleAction()) Release();
}
