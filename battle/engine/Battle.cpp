/*
 * Runs the flow of a battle between two sides, each with a list of decks of which one is current.
 * What happens is told in BattleAction records, which AddBattleAction queues; a queued
 * BattleFinished record also moves the state to Finished. Decks are added first, then Begin starts
 * the battle, FindActivatedCard hands out turns, and the Fire methods pass commands to
 * SkillResolver. CheckAllDead and CheckTurnCount decide on a next step, a continue or the end. In
 * the server-run modes local records are refused, and the Sync_ methods carry over the server's
 * state.
 */
#include "battle/engine/Battle.h"

#include <algorithm>

#include "battle/engine/SkillResolver.h"
#include "battle/engine/rules/BattleRules.h"
#include "kvl/data/Log.h"
#include "net/messages/CS_BattleDamageMeterData.h"
#include "net/messages/EnumInfo.h"

namespace {

// 255 marks "no side", "no card" and "no skill". Plain zeros would not do, because 0 is a real
// index.
void Clear(BattleAction& a) {
  a = BattleAction();
  a.owner_battle_index = a.owner_card_index = 255;
  a.target_battle_index = a.target_card_index = 255;
  a.skill_idx = 255;
}

}  // namespace

// The generator starts from kReplacementSeed, so a battle that gets no InitRandomModule call draws
// the same sequence each time.
Battle::Battle(eBattleMode mode, const BattleContent& content, const CS_BattleConfig& battle_config,
               const CS_CardConfig& card_config)
    : mBattleMode(mode),
      mBattleConfig(battle_config),
      mCardConfig(card_config),
      RandomModule(kReplacementSeed),
      content_(content),
      resolver_(std::make_unique<SkillResolver>(*this)) {
  DefenseCommandValue = battle_config.battle_defense_command_value;
}

// Deleting the resolver through its unique_ptr needs the complete SkillResolver type, which is
// included above.
Battle::~Battle() = default;

// ---- identity and flags
// ---------------------------------------------------------------------------

bool Battle::WithServerSide() const {
  // In these modes the server decides the battle: AddBattleAction takes only records marked
  // from_server, Begin starts no deck effects, and CheckAllDead and FindActivatedCard do nothing
  // while the battle runs.
  switch (mBattleMode) {
    case eBattleMode::Arena:
    case eBattleMode::Raid:
    case eBattleMode::PvPBattle:
    case eBattleMode::ArenaLab:
      return true;
    default:
      return false;
  }
}

bool Battle::HasBattleFlag(eBattleFlags flag) const {
  return HasAnyFlag(mBattleFlags, flag);
}
bool Battle::HasGlobalConfigFlag(eGlobalBattleConfigFlag flag) const {
  return HasAnyFlag(mBattleConfig.global_battle_flag, flag);
}
bool Battle::HasGameConfigFlag(eGameConfigFlag flag) const {
  return HasAnyFlag(mGameConfigFlags, flag);
}
bool Battle::CanAutoBattle() const {
  return !HasBattleFlag(eBattleFlags::CannotAuto) && !HasBattleFlag(eBattleFlags::CannotManual);
}
bool Battle::CanManualBattle() const {
  return !HasBattleFlag(eBattleFlags::CannotManual);
}
bool Battle::CanLoopBattle() const {
  return HasBattleFlag(eBattleFlags::CanLoop);
}
bool Battle::CanAutoFirstSkill() const {
  return !HasBattleFlag(eBattleFlags::CannotAutoFirstSkill) &&
         !HasGameConfigFlag(eGameConfigFlag::DisableAutoFirstSkill);
}
bool Battle::AutoWhenPause() const {
  return HasBattleFlag(eBattleFlags::AutoWhenPause);
}
bool Battle::StatusFuncMinMaxLegacy() const {
  return HasAnyFlag(mCardConfig.has_flags, eCARD_CONFIG_HAS_FLAGS::StatusFuncMinMaxLegacy);
}

// ---- decks
// ----------------------------------------------------------------------------------------

void Battle::AttachDeck(CardDeck& deck) {
  deck.mUseItemGlobalCooltime = mBattleConfig.battle_useitem_global_cooltime;
  for (auto& card : deck.mCardList) {
    // Cards hold plain pointers to the battle and the deck. They survive growth of the deck lists
    // because those hold unique_ptrs, so the deck object itself does not move. A card put into the
    // deck after this call would lack both links.
    card->mBattle = this;
    card->mDeck = &deck;
  }
}

// The first deck added becomes the current one; later ones wait in list order, which is the order
// GetNextMyCardDeck follows.
CardDeck& Battle::AddMyDeck(std::unique_ptr<CardDeck> deck) {
  AttachDeck(*deck);
  mMyCardDeckList.push_back(std::move(deck));
  if (mPlayerCardDeck_1 == nullptr) mPlayerCardDeck_1 = mMyCardDeckList.back().get();
  return *mMyCardDeckList.back();
}

CardDeck& Battle::AddEnemyDeck(std::unique_ptr<CardDeck> deck) {
  AttachDeck(*deck);
  mEnemyCardDeckList.push_back(std::move(deck));
  if (mPlayerCardDeck_2 == nullptr) mPlayerCardDeck_2 = mEnemyCardDeckList.back().get();
  return *mEnemyCardDeckList.back();
}

std::int32_t Battle::CurrentMyDeckStep() const {
  return mPlayerCardDeck_1 ? mPlayerCardDeck_1->Step : 0;
}
std::int32_t Battle::CurrentEnemyStep() const {
  return mPlayerCardDeck_2 ? mPlayerCardDeck_2->Step : 0;
}

namespace {

CardDeck* NextIn(const std::vector<std::unique_ptr<CardDeck>>& list, const CardDeck* deck) {
  // Writing i + 1 < size instead of i < size - 1 matters for an empty list, where the unsigned
  // subtraction would wrap. The last deck and a deck not in the list both give null.
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    if (list[i].get() == deck) return list[i + 1].get();
  }
  return nullptr;
}

}  // namespace

CardDeck* Battle::GetNextMyCardDeck(const CardDeck* deck) const {
  return NextIn(mMyCardDeckList, deck);
}
CardDeck* Battle::GetNextEnemyCardDeck(const CardDeck* deck) const {
  return NextIn(mEnemyCardDeckList, deck);
}

bool Battle::HasAllDeadDeck() const {
  return (mPlayerCardDeck_1 && mPlayerCardDeck_1->IsWiped()) ||
         (mPlayerCardDeck_2 && mPlayerCardDeck_2->IsWiped());
}

// Looks only at the two current decks; those waiting for a later step are not found.
CardDeck* Battle::CurrentDeckOf(std::uint8_t side) const {
  if (mPlayerCardDeck_1 && mPlayerCardDeck_1->m_BattleIndex == side) return mPlayerCardDeck_1;
  if (mPlayerCardDeck_2 && mPlayerCardDeck_2->m_BattleIndex == side) return mPlayerCardDeck_2;
  return nullptr;
}

CardDeck* Battle::OpposingDeckOf(std::uint8_t side) const {
  if (mPlayerCardDeck_1 && mPlayerCardDeck_1->m_BattleIndex == side) return mPlayerCardDeck_2;
  if (mPlayerCardDeck_2 && mPlayerCardDeck_2->m_BattleIndex == side) return mPlayerCardDeck_1;
  return nullptr;
}

Card* Battle::FindCard(int side, int index) const {
  // Checked before the cast to a byte, which would turn side 256 into side 0.
  if (side < 0 || side > 255) return nullptr;
  CardDeck* deck = CurrentDeckOf(static_cast<std::uint8_t>(side));
  return deck ? deck->FindCard(index) : nullptr;
}

std::uint8_t Battle::MyBattleIndex() const {
  return mPlayerCardDeck_1 ? mPlayerCardDeck_1->m_BattleIndex : 0;
}
// The fallback of 1 differs from the 0 of MyBattleIndex, so a first enemy deck brought by
// AddEnemyDeckAndNextBattle gets a side of its own.
std::uint8_t Battle::EnemyBattleIndex() const {
  return mPlayerCardDeck_2 ? mPlayerCardDeck_2->m_BattleIndex : 1;
}

// ---- queue and pools
// ------------------------------------------------------------------------------

void Battle::ClearActions() {
  // Records return to the pool for reuse. This leaves null pointers in the list, which the clear
  // below removes. The battle state stays as it is, even if a BattleFinished record was among
  // them.
  for (auto& a : mBattleActionList) PUSH_BattleAction(std::move(a));
  mBattleActionList.clear();
}

std::unique_ptr<BattleAction> Battle::POP_BattleAction() {
  // Records were reset on their way into the pool, so only a new one needs Clear here.
  if (action_pool_.empty()) {
    auto a = std::make_unique<BattleAction>();
    Clear(*a);
    return a;
  }
  std::unique_ptr<BattleAction> a = std::move(action_pool_.back());
  action_pool_.pop_back();
  return a;
}

// A null owner or target leaves the 255 markers in place.
std::unique_ptr<BattleAction> Battle::POP_BattleAction(const Card* owner, const Card* target) {
  std::unique_ptr<BattleAction> a = POP_BattleAction();
  if (owner != nullptr) {
    a->owner_battle_index = owner->BattleIndex();
    a->owner_card_index = static_cast<std::uint8_t>(owner->m_Index);
  }
  if (target != nullptr) {
    a->target_battle_index = target->BattleIndex();
    a->target_card_index = static_cast<std::uint8_t>(target->m_Index);
  }
  return a;
}

void Battle::PUSH_BattleAction(std::unique_ptr<BattleAction> action) {
  if (!action) return;
  // Taken out before Clear, which assigns a fresh record and would lose the vector's buffer.
  std::vector<std::uint8_t> list = std::move(action->target_card_list);
  Clear(*action);
  list.clear();
  action->target_card_list = std::move(list);  // keeps its room for the next record
  action_pool_.push_back(std::move(action));
}

// Takes ownership in either case: a refused record goes back to the pool. The result is true only
// if the record was queued.
bool Battle::AddBattleAction(std::unique_ptr<BattleAction> action, bool from_server) {
  if (!action) return false;
  if (AddBattleActionLock || IsFinished() || (WithServerSide() && !from_server)) {
    PUSH_BattleAction(std::move(action));
    return false;
  }
  // Read now, because action is empty once it has been moved into the list.
  const bool finish = action->action_type == eBattleActionType::BattleFinished;
  mBattleActionList.push_back(std::move(action));
  event_this_ms_ = true;
  // Set before the callback, so a listener that gets the BattleFinished record already sees the
  // battle in its final state.
  if (finish) state_ = eState::Finished;
  if (mOnBattleActionAdded) mOnBattleActionAdded(*mBattleActionList.back());
  return true;
}

std::unique_ptr<CardAction> Battle::POP_CardAction() {
  if (card_action_pool_.empty()) return std::make_unique<CardAction>();
  std::unique_ptr<CardAction> a = std::move(card_action_pool_.back());
  card_action_pool_.pop_back();
  return a;
}

void Battle::PUSH_CardAction(std::unique_ptr<CardAction> action) {
  if (!action) return;
  *action = CardAction();
  card_action_pool_.push_back(std::move(action));
}

// ---- flow
// -----------------------------------------------------------------------------------------

void Battle::BeginDeck(CardDeck& deck) {
  // The deck's opening effects run once, however often the flow reaches this deck.
  if (deck.mBegun) return;
  deck.mBegun = true;
  resolver_->BeginDeck(deck);
}

void Battle::Begin(int step) {
  if (state_ != eState::Created) {
    KVL::Log::WriteWarning("Battle: Begin({0}) on a battle that has begun", step);
    return;
  }
  if (mPlayerCardDeck_1 == nullptr || mPlayerCardDeck_2 == nullptr) {
    KVL::Log::WriteError("Battle: Begin({0}) without a deck on both sides", step);
    return;
  }
  // Only the enemy side is moved to the requested step; the own side starts with its first deck.
  // If no enemy deck has that step, the current one stays.
  for (auto& deck : mEnemyCardDeckList) {
    if (deck->Step == step) {
      mPlayerCardDeck_2 = deck.get();
      break;
    }
  }
  state_ = eState::Running;
  Emit(eBattleActionType::BattleBegin, [&](BattleAction& a) {
    a.intValue = step;
    // 1 marks the opening of the battle; NextBegin sends the same action type with -1.
    a.floatValue = 1;
  });
  if (WithServerSide()) return;
  BeginDeck(*mPlayerCardDeck_1);
  BeginDeck(*mPlayerCardDeck_2);
  mBattleEvent.OnStepBegin(*this, mPlayerCardDeck_2->Step);
}

// Second half of a step change. CheckAllDead or AddEnemyDeckAndNextBattle has already made the
// next deck current and left the state at StepPending; this call starts that deck and lets the
// battle run again. is_enemy must name the side that changed, since only that side's deck is
// begun.
void Battle::NextBegin(bool is_enemy) {
  if (state_ != eState::StepPending) {
    KVL::Log::WriteWarning("Battle: NextBegin without a step change pending");
    return;
  }
  CardDeck* deck = is_enemy ? mPlayerCardDeck_2 : mPlayerCardDeck_1;
  state_ = eState::Running;
  Emit(eBattleActionType::BattleBegin, [&](BattleAction& a) {
    a.floatValue = -1;
    a.owner_battle_index = deck->m_BattleIndex;
    a.intValue = deck->Step;
  });
  BeginDeck(*deck);
  if (is_enemy) mBattleEvent.OnStepBegin(*this, deck->Step);
}

// Brings in an enemy deck that was not in the list before and makes it current at once. The battle
// then waits in StepPending until NextBegin starts the deck. A null deck or a finished battle is
// ignored without a log line.
void Battle::AddEnemyDeckAndNextBattle(int step, std::unique_ptr<CardDeck> deck) {
  if (!deck || IsFinished()) return;
  deck->Step = step;
  deck->m_BattleIndex = EnemyBattleIndex();
  // Noted before mPlayerCardDeck_2 moves on, while the beaten deck is still the current one.
  if (mPlayerCardDeck_2 != nullptr && mPlayerCardDeck_2->IsWiped())
    last_defeated_enemy_deck_ = mPlayerCardDeck_2;
  AttachDeck(*deck);
  mEnemyCardDeckList.push_back(std::move(deck));
  mPlayerCardDeck_2 = mEnemyCardDeckList.back().get();
  state_ = eState::StepPending;
  last_checked_code_ = kEnemyStepCleared;
  Emit(eBattleActionType::NextBattle, [&](BattleAction& a) {
    a.owner_battle_index = mPlayerCardDeck_2->m_BattleIndex;
    // The field carries the step here, not a card. It is one byte, so step 300 is sent as 255.
    a.owner_card_index = static_cast<std::uint8_t>(std::clamp(step, 0, 255));
  });
}

// Moves only the current-deck pointer: no record is emitted, the state stays, and the deck's
// opening effects are not run.
void Battle::Sync_NextBattle(int step, bool is_enemy) {
  auto& list = is_enemy ? mEnemyCardDeckList : mMyCardDeckList;
  for (auto& deck : list) {
    if (deck->Step == step) {
      (is_enemy ? mPlayerCardDeck_2 : mPlayerCardDeck_1) = deck.get();
      return;
    }
  }
  KVL::Log::WriteWarning("Battle: the server moved {0} to step {1}, which the battle does not have",
                         is_enemy ? "the enemy" : "the own side", step);
}

namespace {

// Applies each entry to the card it names, skipping (with a log line) those naming none.
template <class Entry, class Apply>
void ApplyToNamedCards(const Battle& battle, const std::vector<Entry>& entries, const char* what,
                       Apply apply) {
  for (const Entry& entry : entries) {
    // FindCard sees only the current decks, so after a step change the entries are matched against
    // the new deck. Sync_NextBattle therefore has to come before the states of that deck's cards.
    if (Card* card = battle.FindCard(entry.battle_deck_idx, entry.card_idx)) {
      apply(*card, entry);
    } else {
      KVL::Log::WriteWarning(
          "Battle: {0} name card {1} of side {2}, which the battle does not have", what,
          static_cast<int>(entry.card_idx), static_cast<int>(entry.battle_deck_idx));
    }
  }
}

}  // namespace

void Battle::Sync_CardStates(const std::vector<CS_CardStateSync>& states) {
  ApplyToNamedCards(*this, states, "card states",
                    [](Card& card, const CS_CardStateSync& s) { card.Sync_CardState(s); });
}

void Battle::Sync_CardActionLists(const std::vector<CS_CardActions>& lists) {
  ApplyToNamedCards(*this, lists, "card actions",
                    [](Card& card, const CS_CardActions& l) { card.Sync_CardActions(l); });
}

void Battle::FinishWith(std::uint8_t loser, eBATTLE_FORCED_FINISHED_REASON reason, float value,
                        bool draw) {
  // A battle ends once: a second reason arriving later is dropped, and the first result stands.
  if (IsFinished()) return;
  Emit(eBattleActionType::BattleFinished, [&](BattleAction& a) {
    // The owner of the record is the losing side, not the winner.
    a.owner_battle_index = loser;
    a.floatValue = value;
    a.intValue = static_cast<std::int32_t>(reason);
    // For this action type skill_invalid carries the draw flag.
    a.skill_invalid = draw;
  });
}

// Settles a wiped deck and returns a code for what follows. While a step or a continue is pending
// it repeats the same code without emitting again, so it can be polled. The enemy's wipe leads to
// the next step or a win; the own side's leads to its next deck, a continue offer or a loss.
int Battle::CheckAllDead(bool ignore_continue) {
  switch (state_) {
    case eState::Created:
      return kNone;
    case eState::Finished:
      return kFinished;
    case eState::StepPending:
      return last_checked_code_;
    case eState::ContinuePending:
      return kContinueOffered;
    case eState::Running:
      break;
  }
  if (WithServerSide() || mPlayerCardDeck_1 == nullptr || mPlayerCardDeck_2 == nullptr)
    return kNone;
  CardDeck* own = mPlayerCardDeck_1;
  CardDeck* enemy = mPlayerCardDeck_2;
  const bool own_wiped = own->IsWiped();
  const bool enemy_wiped = enemy->IsWiped();
  const float play_time = static_cast<float>(Time_PlayTotal());
  // The own side is judged first. If both current decks fall together and the own side has
  // another, the step counts as lost; the enemy's wipe is then found by the next check after
  // NextBegin(false).
  if (own_wiped) {
    if (CardDeck* next = GetNextMyCardDeck(own)) {
      mPlayerCardDeck_1 = next;
      state_ = eState::StepPending;
      last_checked_code_ = kOwnStepLost;
      Emit(eBattleActionType::NextBattle, [&](BattleAction& a) {
        a.owner_battle_index = next->m_BattleIndex;
        a.owner_card_index = static_cast<std::uint8_t>(std::clamp(next->Step, 0, 255));
      });
      return kOwnStepLost;
    }
    // ForcedAllDead passes ignore_continue, so a forced defeat is final even where a continue
    // could still be had.
    if (!ignore_continue && IsContinueAvailable()) {
      state_ = eState::ContinuePending;
      Emit(eBattleActionType::BattleContinueCheck, [](BattleAction&) {});
      return kContinueOffered;
    }
    // A draw needs the enemy's last deck to be wiped as well. With another enemy deck waiting, the
    // same moment is a plain loss.
    const bool draw = enemy_wiped && GetNextEnemyCardDeck(enemy) == nullptr;
    FinishWith(own->m_BattleIndex, eBATTLE_FORCED_FINISHED_REASON::AllDead, play_time, draw);
    return kFinished;
  }
  if (!enemy_wiped) return kNone;
  mBattleEvent.OnStepFinish(*this, enemy->Step);
  // The step-finish event can itself end the battle, in which case no next step may be announced.
  if (IsFinished()) return kFinished;
  last_defeated_enemy_deck_ = enemy;
  // This mode does not look in the list for a next deck. The step stays pending after
  // BattleComplete, and AddEnemyDeckAndNextBattle can bring the next enemy.
  if (mBattleMode == eBattleMode::SoulTower) {
    state_ = eState::StepPending;
    last_checked_code_ = kEnemyStepCleared;
    Emit(eBattleActionType::BattleComplete,
         [&](BattleAction& a) { a.floatValue = static_cast<float>(enemy->Step); });
    return kEnemyStepCleared;
  }
  if (CardDeck* next = GetNextEnemyCardDeck(enemy)) {
    state_ = eState::StepPending;
    last_checked_code_ = kEnemyStepCleared;
    // These two modes report the cleared step on top of the change of deck, and the report comes
    // first.
    if (mBattleMode == eBattleMode::WorldDungeon || mBattleMode == eBattleMode::HeavenialDungeon) {
      Emit(eBattleActionType::BattleComplete,
           [&](BattleAction& a) { a.floatValue = static_cast<float>(enemy->Step); });
    }
    mPlayerCardDeck_2 = next;
    Emit(eBattleActionType::NextBattle, [&](BattleAction& a) {
      a.owner_battle_index = next->m_BattleIndex;
      a.owner_card_index = static_cast<std::uint8_t>(std::clamp(next->Step, 0, 255));
    });
    return kEnemyStepCleared;
  }
  FinishWith(enemy->m_BattleIndex, eBATTLE_FORCED_FINISHED_REASON::AllDead, play_time, false);
  return kFinished;
}

void Battle::CheckTurnCount() {
  // A total is passed to the callback once, however often this runs, and before the limit below
  // can end the battle.
  if (Turn_Total != last_turn_reported_) {
    last_turn_reported_ = Turn_Total;
    if (mOnTurnCountAddCallback) mOnTurnCountAddCallback(Turn_Total, Turn_Max);
  }
  // A Turn_Max of 0 or less means no limit. A wiped deck goes first: a deck wiped in the last turn
  // is left to CheckAllDead, so a win there is not turned into a loss on turns.
  if (Turn_Max <= 0 || Turn_Total < Turn_Max || state_ != eState::Running || HasAllDeadDeck())
    return;
  // Reaching the limit is the own side's loss: with Turn_Max 30 it comes as soon as Turn_Total is
  // 30.
  FinishWith(MyBattleIndex(), eBATTLE_FORCED_FINISHED_REASON::TurnMax,
             static_cast<float>(Time_PlayTotal()), false);
}

void Battle::ForcedAllDead(int side, eBattleAllDeadType type) {
  CardDeck* deck =
      side >= 0 && side < 255 ? CurrentDeckOf(static_cast<std::uint8_t>(side)) : nullptr;
  if (deck == nullptr) {
    KVL::Log::WriteWarning("Battle: ForcedAllDead for side {0}, which has no deck", side);
    return;
  }
  for (auto& card : deck->mCardList) {
    if (!card->IsDead() || card->IsWaitingResurrection()) resolver_->Kill(*card, nullptr, type);
    // Cleared on cards that were already dead too, so that no pending resurrection undoes the
    // wipe.
    card->mWaitResurrection = false;
    card->mAutoResurrectionWaitTime = 0;
  }
  if (CardDeck* other = OpposingDeckOf(deck->m_BattleIndex)) {
    for (auto& card : other->mCardList) {
      if (card->mCastingSkill != nullptr) resolver_->CancelCast(*card);
    }
  }
  // Other types stop here: the decks still waiting are kept, and the wipe is left to a later
  // CheckAllDead.
  if (type != eBattleAllDeadType::ForcedDead) return;
  auto& list = deck == mPlayerCardDeck_1 ? mMyCardDeckList : mEnemyCardDeckList;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == deck) {
      // Without later decks CheckAllDead finds no next one to move to: of decks 1, 2 and 3,
      // forcing 2 keeps 1 and 2. The dropped decks are destroyed, so pointers to them must not be
      // kept.
      list.resize(i + 1);
      break;
    }
  }
  if (state_ == eState::Running) CheckAllDead(true);
}

void Battle::ForcedBattleFinished(int side, eBATTLE_FORCED_FINISHED_REASON reason, float value) {
  const auto loser = static_cast<std::uint8_t>(std::clamp(side, 0, 255));
  // A negative value asks for the play time so far; 0 is taken as given.
  FinishWith(loser, reason, value >= 0 ? value : static_cast<float>(Time_PlayTotal()), false);
}

bool Battle::IsContinueAvailable() const {
  // Looks up the cost of the next continue: after two it asks for the third.
  return !mContinueCostList.empty() && FindContinueData(CurrentContinueCount + 1) != nullptr;
}

// Picks the entry with the highest continue_count not above the one asked for, so a cost holds
// until the next listed count. With entries for 1 and 3, the second continue uses entry 1 and the
// fifth uses entry 3. Null means that all entries start higher or the list is empty. The pointer
// is into mContinueCostList and lasts only while that list is unchanged.
const CS_BattleContinueCostData* Battle::FindContinueData(int continue_count) const {
  const CS_BattleContinueCostData* best = nullptr;
  for (const CS_BattleContinueCostData& cost : mContinueCostList) {
    if (cost.continue_count <= continue_count &&
        (best == nullptr || cost.continue_count > best->continue_count)) {
      best = &cost;
    }
  }
  return best;
}

void Battle::Respawn() {
  if (state_ != eState::ContinuePending || mPlayerCardDeck_1 == nullptr) {
    KVL::Log::WriteWarning("Battle: Respawn without a continue offered");
    return;
  }
  for (auto& card : mPlayerCardDeck_1->mCardList) {
    card->mBuffList.clear();
    card->mCastingSkill = nullptr;
    card->mCastingTarget = nullptr;
    card->mWaitResurrection = false;
    card->mAutoResurrectionWaitTime = 0;
    // Reset with the revival, so that the card's next death is not taken for one already dealt
    // with.
    card->mDeathHandled = false;
    card->SetHP(card->HPMax(), true);
    card->ResetActiveTime();
    card->mDefenseCoolRemainMs = 0;
    for (auto& skill : card->mActiveSkillList) {
      // Zero also revives skills that were used up at -1, so they can be used again after a
      // continue.
      skill->mCoolRemain = 0;
      skill->mCastFull = skill->mCastProgress = 0;
    }
    for (auto& act : card->mDynamicSkillList) act->mCoolRemain = 0;
    CardAction a = Card::MakeAction(eCardActionType::Respawn);
    a.intValue = card->HP();
    card->AddCardAction(a);
  }
  // Moves IsContinueAvailable and its cost lookup on to the following continue.
  ++CurrentContinueCount;
  state_ = eState::Running;
  Emit(eBattleActionType::BattleRespawn, [](BattleAction&) {});
}

// ---- commands
// --------------------------------------------------------------------------------------

Card* Battle::FindActivatedCard(bool auto_battle) {
  // Stored before the early return, so the latest mode is kept even when no card is handed out.
  last_auto_ = auto_battle;
  if (state_ != eState::Running || WithServerSide()) return nullptr;
  struct Candidate {
    Card* card;
    int order;
  };
  std::vector<Candidate> candidates;
  int order = 0;
  // The own deck is walked first, so its cards get the lower order numbers, which decide the last
  // ties.
  for (CardDeck* deck : {mPlayerCardDeck_1, mPlayerCardDeck_2}) {
    if (deck == nullptr) continue;
    for (auto& card : deck->mCardList) {
      ++order;
      if (!card->IsReady()) continue;
      // With auto off, a card flagged m_ManualActivated is passed over; with auto on it competes
      // like the others.
      if (card->m_ManualActivated && !auto_battle) continue;
      candidates.push_back({card.get(), order});
    }
  }
  if (candidates.empty()) return nullptr;
  // A card already handed out keeps its turn until it acts: asking again draws nothing.
  for (const Candidate& c : candidates) {
    if (c.card->mActivated) return c.card;
  }
  const bool random_ties = HasGlobalConfigFlag(eGlobalBattleConfigFlag::CardActiveRandom);
  // The card with the smaller mReadyMs goes first. At equal times higher power wins, then higher
  // HP, then higher maximum HP. With CardActiveRandom those three are skipped, so equal times
  // alone make a tie.
  auto before = [&](const Candidate& x, const Candidate& y) {
    if (x.card->mReadyMs != y.card->mReadyMs) return x.card->mReadyMs < y.card->mReadyMs;
    if (!random_ties) {
      if (x.card->FightingPower() != y.card->FightingPower())
        return x.card->FightingPower() > y.card->FightingPower();
      if (x.card->HP() != y.card->HP()) return x.card->HP() > y.card->HP();
      if (x.card->HPMax() != y.card->HPMax()) return x.card->HPMax() > y.card->HPMax();
    }
    return false;
  };
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](const Candidate& x, const Candidate& y) {
                     // Cards that before cannot tell apart are sorted by their place in the decks,
                     // own side first.
                     return before(x, y) || (!before(y, x) && x.order < y.order);
                   });
  // Counts the cards at the front that are level with the first one; 1 means no tie.
  std::size_t tied = 1;
  while (tied < candidates.size() && !before(candidates[0], candidates[tied])) ++tied;
  bool both_sides = false;
  for (std::size_t i = 1; i < tied; ++i) {
    if (candidates[i].card->BattleIndex() != candidates[0].card->BattleIndex()) both_sides = true;
  }
  Card* card = candidates[0].card;
  // A random number is spent only if the tie spans both sides: two own cards and one enemy card
  // draw from 0 to 2. A tie within one side goes to the card placed first and leaves the random
  // sequence untouched.
  if (both_sides)
    card = candidates[static_cast<std::size_t>(NextRange(0, static_cast<std::int32_t>(tied) - 1))]
               .card;
  if (!card->mActivated) {
    card->mActivated = true;
    resolver_->OnActivated(*card);
    // The effects of starting a turn can leave the card unable to act. The turn is then withdrawn
    // and null returned, and the caller has to ask again for another card.
    if (!card->IsReady()) {
      card->mActivated = false;
      return nullptr;
    }
    // The card's widget lights its turn when it plays the card's actions.
    card->AddCardAction(Card::MakeAction(eCardActionType::ActiveCard, 255));
  }
  return card;
}

bool Battle::FireAttack(Card& card, Card* target) {
  return resolver_->FireAttack(card, target);
}
bool Battle::FireSkill(Card& card, int skill_index, Card* target) {
  return resolver_->FireSkill(card, skill_index, target);
}
bool Battle::FireDefense(Card& card) {
  return resolver_->FireDefense(card);
}

// ---- random
// -----------------------------------------------------------------------------------------

void Battle::InitRandomModule(std::int64_t seed) {
  if (seed == 0) {
    KVL::Log::WriteWarning("Battle: random seed 0 would make every chance pass; using {0} instead",
                           kReplacementSeed);
    seed = kReplacementSeed;
  }
  // Keeps the seed really in use, which after the replacement is not the one passed in.
  seed_ = seed;
  RandomModule.Seed(seed);
  if (BATTLE_LOG_ENABLE) KVL::Log::Write("Battle: random seed {0}", seed);
}

std::int32_t Battle::NextRange(std::int32_t min, std::int32_t max) {
  // A range of a single value offers no choice and is not counted as a draw.
  if (min != max) ++draws_;
  return RandomModule.NextRange(min, max);
}

// Compares in ten-thousandths: with a threshold of 2500, draws from 1 to 2500 out of 10,000 pass,
// which is one in four. A threshold that needs no draw is settled at once, passing from 10000 up
// and failing otherwise, so it takes nothing from the random sequence.
bool Battle::Roll(double p) {
  const std::int32_t threshold = BattleRules::ChanceThreshold(p);
  if (!BattleRules::ChanceNeedsDraw(threshold)) return threshold >= 10000;
  return NextRange(1, 10000) <= threshold;
}

// ---- meters
// -------------------------------------------------------------------------------------------

std::optional<std::vector<CS_BattleDamageMeterCardData>> Battle::GetOnlyMaxDamageMeterList(
    const std::vector<CardDeck*>& my_decks, const std::vector<CardDeck*>& enemy_decks,
    eCardMeterTypeFlag types) const {
  // No value means that the meter is hidden; an empty list means that there were no cards.
  if (HasBattleFlag(eBattleFlags::HideDamageMeter)) return std::nullopt;
  std::vector<CS_BattleDamageMeterCardData> list;
  for (const CardDeck* deck : my_decks) {
    if (deck == nullptr) continue;
    for (const auto& card : deck->mCardList) {
      CS_BattleDamageMeterCardData& entry = list.emplace_back();
      entry.card_idx = card->m_Index;
      entry.card_idn = card->m_CardData.card_idn;
      entry.deck_group_idx = static_cast<std::uint8_t>(std::clamp(deck->Step, 0, 255));
      for (eCardMeterTypeFlag type : {eCardMeterTypeFlag::Damage, eCardMeterTypeFlag::Heal}) {
        if (!HasAnyFlag(types, type)) continue;
        // Meters lie with the card that was hit or healed, so damage is gathered from the enemy
        // decks and healing from the own ones.
        const auto& receivers = type == eCardMeterTypeFlag::Damage ? enemy_decks : my_decks;
        std::int64_t total = 0;
        for (const CardDeck* r : receivers) {
          if (r == nullptr) continue;
          for (const auto& receiver : r->mCardList) {
            for (const CardMeterBase& m : receiver->mMeterList) {
              // Side and index repeat from step to step, so the step and card_idn are compared as
              // well. Otherwise a card at the same place in another deck would be credited.
              if (m.meter_type == type && m.source_side == deck->m_BattleIndex &&
                  m.source_index == card->m_Index && m.source_step == deck->Step &&
                  m.source_card_idn == card->m_CardData.card_idn) {
                total += m.value;
              }
            }
          }
        }
        // A card that did nothing stays in the result without a max_meter_list, which is created
        // only for the first total that is not zero.
        if (total == 0) continue;
        if (!entry.max_meter_list) entry.max_meter_list.emplace();
        CS_BattleDamageMeterData& d = entry.max_meter_list->emplace_back();
        d.meter_type = type;
        // Summed in 64 bits and narrowed once at the end, not meter by meter.
        d.total_value = BattleRules::Saturate(total);
      }
    }
  }
  return list;
}
