#include "battle/engine/SkillResolver.h"

#include <algorithm>
#include <cmath>

#include "battle/engine/Battle.h"
#include "battle/engine/SkillFunctions.h"
#include "battle/engine/rules/BattleRules.h"
#include "battle/vocab/FunctionTraits.h"
#include "kvl/data/Log.h"
#include "net/messages/EnumInfo.h"

namespace {

using F = eFUNCTION_TYPE;
using Flag = eCardActionDamageFlag;

std::uint8_t Byte(int v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// The owner and (when there is one) the target of a record.
void Address(BattleAction& a, const Card& owner, const Card* target) {
  a.owner_battle_index = owner.BattleIndex();
  a.owner_card_index = Byte(owner.m_Index);
  if (target != nullptr) {
    a.target_battle_index = target->BattleIndex();
    a.target_card_index = Byte(target->m_Index);
  }
}

eCardActionDamageFlag MarkerFlagOf(eCARD_STATE_TYPE state) {
  switch (state) {
    case eCARD_STATE_TYPE::MarkerDamage:
      return Flag::MarkerDamage;
    case eCARD_STATE_TYPE::MarkerState:
      return Flag::MarkerState;
    case eCARD_STATE_TYPE::MarkerDeBuff:
      return Flag::MarkerDeBuff;
    default:
      return Flag::None;
  }
}

F MarkerFunctionOf(eCARD_STATE_TYPE state) {
  switch (state) {
    case eCARD_STATE_TYPE::MarkerDamage:
      return F::MarkerDamage;
    case eCARD_STATE_TYPE::MarkerState:
      return F::MarkerState;
    case eCARD_STATE_TYPE::MarkerDeBuff:
      return F::MarkerDeBuff;
    default:
      return F::None;
  }
}

// Actions in the order they run: priority (higher first), then their index.
std::vector<const SkillActionDesign*> SortedActions(const SkillDesign& design) {
  std::vector<const SkillActionDesign*> actions;
  actions.reserve(design.actions.size());
  for (const SkillActionDesign& a : design.actions) actions.push_back(&a);
  std::stable_sort(actions.begin(), actions.end(),
                   [](const SkillActionDesign* x, const SkillActionDesign* y) {
                     if (x->priority != y->priority) return x->priority > y->priority;
                     return x->index < y->index;
                   });
  return actions;
}

}  // namespace

SkillResolver::SkillResolver(Battle& battle) : battle_(battle) {
  SkillFunctionFactoryManager& factory = SkillFunctionFactoryManager::Instance();
  handlers_.resize(FunctionTraits::All().size());
  for (const FunctionTraits& row : FunctionTraits::All()) {
    if (factory.Has(row.function))
      handlers_[static_cast<std::size_t>(row.function)] = factory.Create(row.function);
  }
  generic_ = SkillFunctionFactoryManager::CreateGeneric();
  default_attack_.idn = BattleContent::kNormalAttackIdn;
  default_attack_.id = "NormalAttack";
  default_attack_.type = eSKILL_TYPE::Active;
  default_attack_.target = eSKILL_TARGET_TYPE::Enemy;
  SkillActionDesign& hit = default_attack_.actions.emplace_back();
  hit.index = 1;
  hit.type = eSKILL_ACTION_TYPE::Direct;
  hit.target = eSKILL_TARGET_TYPE::Enemy;
  hit.function = F::Attack;
  hit.value = 100;
}

SkillResolver::~SkillResolver() = default;

const SkillFunction& SkillResolver::Handler(eFUNCTION_TYPE function) const {
  const auto i = static_cast<std::size_t>(function);
  if (static_cast<std::int64_t>(function) >= 0 && i < handlers_.size() && handlers_[i])
    return *handlers_[i];
  return *generic_;
}

// ---- commands
// -----------------------------------------------------------------------------------------

bool SkillResolver::GuardFailed(Card& card, eBattleActionType type, int skill_index, Card* target,
                                bool was_ready) {
  if (was_ready) ResetTurn(card);
  battle_.Emit(type, [&](BattleAction& a) {
    Address(a, card, target);
    a.skill_idx = Byte(skill_index);
    a.skill_invalid = true;
  });
  return false;
}

void SkillResolver::ResetTurn(Card& card) {
  card.ResetActiveTime();
}

void SkillResolver::StartCommand(Card& card) {
  ResetTurn(card);
  if (card.BattleIndex() == battle_.MyBattleIndex() ||
      battle_.HasGlobalConfigFlag(eGlobalBattleConfigFlag::CardTurnLegacy)) {
    ++battle_.Turn_Total;
  }
}

void SkillResolver::SetChainTarget(const Card& card, Card* target) {
  if (target != nullptr) chain_target_[card.BattleIndex()] = target;
}

void SkillResolver::EndCommand(Card& card) {
  QueueTrigger(card, F::FireAfterActSkill, nullptr);
  QueueTrigger(card, F::DeactivatedActSkill, nullptr);
  in_command_ = false;
  FireTriggers();
}

bool SkillResolver::FireAttack(Card& card, Card* target) {
  const bool was_ready = card.IsGaugeFull();
  if (!battle_.IsRunning()) return false;
  if (card.IsDead() || card.IsDisabled() || card.mCastingSkill != nullptr) {
    return GuardFailed(card, eBattleActionType::FireAttack, 255, target, was_ready);
  }
  StartCommand(card);
  if (target == nullptr || !IsEligibleEnemy(card, *target)) target = AttackTarget(card);
  if (target == nullptr)
    return GuardFailed(card, eBattleActionType::FireAttack, 255, nullptr, false);
  const SkillDesign* found = battle_.Content().FindSkill(BattleContent::kNormalAttackIdn);
  const SkillDesign& design = found ? *found : default_attack_;
  in_command_ = true;
  std::vector<std::uint8_t> hits;
  bool critical = false;
  RunActions(card, nullptr, design, target, true, false, 255, hits, critical);
  battle_.Emit(eBattleActionType::FireAttack, [&](BattleAction& a) {
    Address(a, card, target);
    a.floatValue = critical ? 1.0f : 0.0f;
  });
  SetChainTarget(card, target);
  QueueTrigger(card, F::NormalAttackFireActSkill, target);
  EndCommand(card);
  return true;
}

bool SkillResolver::FireSkill(Card& card, int skill_index, Card* target) {
  const bool was_ready = card.IsGaugeFull();
  if (!battle_.IsRunning()) return false;
  UseItemSkill* item = nullptr;
  ActiveSkillBase* skill = nullptr;
  if (SkillBase::IsUseItemSkillIndex(skill_index)) {
    if (card.mDeck != nullptr) item = card.mDeck->GetUseItemSkill(skill_index);
    skill = item;
  } else {
    skill = card.GetActiveSkill(skill_index);
  }
  bool usable =
      skill != nullptr && !card.IsDead() && !card.IsDisabled() && card.mCastingSkill == nullptr;
  if (usable && item != nullptr) {
    usable = item->CanUse() && card.mDeck->mUseItemGlobalCoolRemainMs == 0 &&
             !battle_.HasBattleFlag(eBattleFlags::CannotUseItem);
  } else if (usable) {
    usable = skill->IsReady() && card.FunctionSum(F::Silence) <= 0;
  }
  if (!usable)
    return GuardFailed(card, eBattleActionType::FireSkill, skill_index, target, was_ready);
  StartCommand(card);
  if (item == nullptr && skill->CastingTime() > 0) {
    skill->mCastProgress = 0;
    skill->mCastFull = BattleRules::GaugeFull(skill->CastingTime());
    card.mCastingSkill = skill;
    card.mCastingTarget = target;
    battle_.Emit(eBattleActionType::CastingSkill, [&](BattleAction& a) {
      Address(a, card, target);
      a.skill_idx = Byte(skill_index);
      a.floatValue = skill->CastingTime();
    });
    return true;
  }
  return ResolveSkill(card, *skill, target, false);
}

bool SkillResolver::FireDefense(Card& card) {
  const bool was_ready = card.IsGaugeFull();
  if (!battle_.IsRunning()) return false;
  if (card.IsDead() || card.IsDisabled() || card.mCastingSkill != nullptr ||
      card.mDefenseCoolRemainMs > 0) {
    return GuardFailed(card, eBattleActionType::FireDefense, 255, nullptr, was_ready);
  }
  StartCommand(card);
  in_command_ = true;
  const CS_BattleConfig& config = battle_.mBattleConfig;
  const double seconds =
      static_cast<double>(config.battle_defense_command_cooltime) +
      static_cast<double>(config.battle_defense_command_cooltime_by_activetime) * card.m_ActiveTime;
  BuffRequest request;
  request.function = F::BlockRate;
  request.buff_type = eSKILL_BUFF_TYPE::Buff;
  request.duration = static_cast<float>(seconds);
  request.value = battle_.DefenseCommandValue;
  request.shown_value = battle_.DefenseCommandValue;
  request.source = &card;
  request.flags = Flag::DefenseBuff;
  Buff* buff = AddBuff(card, request);
  card.mFireDefenseBuffId = buff ? buff->mID : 0;
  card.mDefenseCoolFullMs = BattleRules::Milliseconds(seconds);
  card.mDefenseCoolRemainMs = card.mDefenseCoolFullMs;
  battle_.Emit(eBattleActionType::FireDefense, [&](BattleAction& a) {
    Address(a, card, nullptr);
    a.intValue = card.mFireDefenseBuffId;
    a.floatValue = static_cast<float>(seconds);
  });
  EndCommand(card);
  return true;
}

void SkillResolver::CompleteCast(Card& card) {
  ActiveSkillBase* skill = card.mCastingSkill;
  Card* target = card.mCastingTarget;
  if (skill == nullptr) return;
  skill->mCastFull = skill->mCastProgress = 0;
  card.mCastingSkill = nullptr;
  card.mCastingTarget = nullptr;
  battle_.Emit(eBattleActionType::CastingEndSkill, [&](BattleAction& a) {
    Address(a, card, target);
    a.skill_idx = Byte(skill->mIndex);
  });
  ResolveSkill(card, *skill, target, false);
}

void SkillResolver::CancelCast(Card& card) {
  ActiveSkillBase* skill = card.mCastingSkill;
  if (skill == nullptr) return;
  CardAction a = Card::MakeAction(eCardActionType::SkillCastingCancel);
  a.intValue = skill->mIndex;
  a.floatValue = skill->RemainCastingTime();
  skill->mCastFull = skill->mCastProgress = 0;
  card.mCastingSkill = nullptr;
  card.mCastingTarget = nullptr;
  card.AddCardAction(a);
}

bool SkillResolver::ResolveSkill(Card& card, SkillBase& skill, Card* target, bool dynamic) {
  const SkillDesign& design = *skill.mDesign;
  Card* chosen = target;
  const bool dead_allies = skill.TargetsDeadAllies();
  switch (design.target) {
    case eSKILL_TARGET_TYPE::Self:
      chosen = &card;
      break;
    case eSKILL_TARGET_TYPE::Enemy:
      if (chosen == nullptr || !IsEligibleEnemy(card, *chosen)) chosen = AttackTarget(card);
      break;
    case eSKILL_TARGET_TYPE::Friend:
      if (chosen == nullptr || !skill.CanTargeting(card, *chosen)) {
        chosen = nullptr;
        if (dead_allies) {
          for (Card* c : SkillTargets(card, design)) {
            chosen = c;
            break;
          }
        } else {
          chosen = LowestHpAlly(card);
        }
      }
      break;
    default:
      if (chosen != nullptr && !skill.CanTargeting(card, *chosen)) chosen = nullptr;
      break;
  }
  const bool single = design.target == eSKILL_TARGET_TYPE::Self ||
                      design.target == eSKILL_TARGET_TYPE::Enemy ||
                      design.target == eSKILL_TARGET_TYPE::Friend;
  if ((single && chosen == nullptr) || (!single && SkillTargets(card, design).empty())) {
    return GuardFailed(card, eBattleActionType::FireSkill, skill.mIndex, target, false);
  }
  in_command_ = true;
  std::vector<std::uint8_t> hits;
  bool critical = false;
  RunActions(card, &skill, design, chosen, false, dynamic, 255, hits, critical);
  EmitFireSkill(card, skill.mIndex, chosen, design, hits, 0);
  if (auto* item = dynamic_cast<UseItemSkill*>(&skill)) {
    --item->mCount;
    item->StartCoolTime();
    card.mDeck->SetUseItemGlobalCooltime();
  } else if (auto* active = dynamic_cast<ActiveSkillBase*>(&skill)) {
    active->StartCoolTime();
    card.mLastUsedSkillIndex = skill.mIndex;
  }
  card.mAutoFirstSkillPending = false;
  if (design.target == eSKILL_TARGET_TYPE::Enemy) SetChainTarget(card, chosen);
  QueueTrigger(card, F::SkillFireActSkill, chosen);
  EndCommand(card);
  return true;
}

std::uint8_t SkillResolver::TargetSide(const Card& owner, const SkillDesign& design,
                                       const Card* chosen) const {
  if (chosen != nullptr) return chosen->BattleIndex();
  if (!design.TargetIsEnemy()) return owner.BattleIndex();
  const CardDeck* opposing = battle_.OpposingDeckOf(owner.BattleIndex());
  return opposing ? opposing->m_BattleIndex : 255;
}

void SkillResolver::EmitFireSkill(const Card& card, int skill_index, const Card* chosen,
                                  const SkillDesign& design, const std::vector<std::uint8_t>& hits,
                                  std::int32_t dynamic_idn) {
  battle_.Emit(eBattleActionType::FireSkill, [&](BattleAction& a) {
    Address(a, card, nullptr);
    a.target_battle_index = TargetSide(card, design, chosen);
    a.target_card_index = chosen ? Byte(chosen->m_Index) : 255;
    a.skill_idx = Byte(skill_index);
    a.intValue = dynamic_idn;
    a.target_card_list = hits;
    a.floatValue = design.cool_time;
  });
}

void SkillResolver::OnActivated(Card& card) {
  QueueTrigger(card, F::ActivatedActSkill, nullptr);
  QueueTrigger(card, F::FireBeforeActSkill, nullptr);
  FireTriggers();
}

// ---- actions
// --------------------------------------------------------------------------------------------

double SkillResolver::ActionValue(const SkillActionDesign& action, const SkillBase* skill) {
  double raw = action.value;
  std::optional<float> fixed;
  if (skill != nullptr && skill->mAdditionLink)
    fixed = skill->mAdditionLink->FindActionValue(action.index);
  if (fixed) {
    raw = *fixed;
  } else if (action.value_range) {
    raw = action.value_range->CalcValue(battle_.RandomModule);
  }
  const eFUNCTION_VALUE_TYPE type = action.value_type != eFUNCTION_VALUE_TYPE::None
                                        ? action.value_type
                                        : SkillFunctionBase::GetValueType(action.function);
  return type == eFUNCTION_VALUE_TYPE::Percent ? raw / 100.0 : raw;
}

std::vector<Card*> SkillResolver::ActionTargets(Card& owner, const SkillDesign& design,
                                                const SkillActionDesign& action, Card* chosen) {
  const eSKILL_TARGET_TYPE type =
      action.target != eSKILL_TARGET_TYPE::None ? action.target : design.target;
  const bool revive =
      action.function == F::Resurrection && action.type == eSKILL_ACTION_TYPE::Direct;
  std::vector<Card*> targets;
  CardDeck* own = owner.mDeck;
  CardDeck* enemy = battle_.OpposingDeckOf(owner.BattleIndex());
  auto ally_ok = [&](const Card& c) {
    return revive ? (c.IsDead() && !c.IsWaitingResurrection()) : c.CanTargeting();
  };
  switch (type) {
    case eSKILL_TARGET_TYPE::Self:
      if (ally_ok(owner) || owner.CanTargeting()) targets.push_back(&owner);
      break;
    case eSKILL_TARGET_TYPE::Enemy:
      if (design.target == eSKILL_TARGET_TYPE::Enemy && chosen != nullptr &&
          chosen->CanTargeting() && chosen->BattleIndex() != owner.BattleIndex()) {
        targets.push_back(chosen);
      } else if (Card* t = AttackTarget(owner)) {
        targets.push_back(t);
      }
      break;
    case eSKILL_TARGET_TYPE::Friend:
      if (design.target == eSKILL_TARGET_TYPE::Friend && chosen != nullptr &&
          chosen->BattleIndex() == owner.BattleIndex() && ally_ok(*chosen)) {
        targets.push_back(chosen);
      } else if (revive) {
        for (auto& c : own->mCardList) {
          if (ally_ok(*c)) {
            targets.push_back(c.get());
            break;
          }
        }
      } else if (Card* t = LowestHpAlly(owner)) {
        targets.push_back(t);
      }
      break;
    case eSKILL_TARGET_TYPE::Friend_All:
      for (auto& c : own->mCardList) {
        if (ally_ok(*c)) targets.push_back(c.get());
      }
      break;
    case eSKILL_TARGET_TYPE::Enemy_All:
      if (enemy != nullptr) {
        for (auto& c : enemy->mCardList) {
          if (c->CanTargeting()) targets.push_back(c.get());
        }
      }
      break;
    default:
      if (chosen != nullptr && chosen->CanTargeting()) targets.push_back(chosen);
      break;
  }
  return targets;
}

bool SkillResolver::CanAction(const SkillActionDesign& action, const SkillBase* skill, Card& owner,
                              Card& target) {
  if (SkillFunctionBase::IsActSkill(action.function) || !action.condition) return true;
  const SkillActionCondition& condition = *action.condition;
  std::int32_t probability = condition.probability;
  std::optional<float> fixed;
  if (skill != nullptr && skill->mAdditionLink)
    fixed = skill->mAdditionLink->FindConditionProb(action.index);
  if (fixed) {
    probability = BattleRules::Amount(*fixed);
  } else if (condition.probability_range) {
    probability =
        static_cast<std::int32_t>(condition.probability_range->CalcValue(battle_.RandomModule));
  }
  if (!target.IsConditionMatch(condition.target)) return false;
  if (!owner.IsConditionMatch(condition.owner)) return false;
  return battle_.Roll(static_cast<double>(probability) / 10000.0);
}

bool SkillResolver::ConsumeMarkers(ActionContext& ctx, Card& target) {
  if (!ctx.action.condition || ctx.action.condition->target.type != eSKILL_CONDITION_TYPE::State)
    return false;
  for (eCARD_STATE_TYPE state : ctx.action.condition->target.states) {
    if (!SkillFunctionBase::IsMarkerState(state)) continue;
    const F marker = MarkerFunctionOf(state);
    for (std::size_t i = 0; i < target.mBuffList.size(); ++i) {
      Buff& b = target.mBuffList[i];
      if (b.mFunction != marker || b.mValue < 1) continue;
      int n = static_cast<int>(b.mValue);
      if (ctx.action.condition->max_count > 0) n = std::min(n, ctx.action.condition->max_count);
      ctx.value *= n;
      ctx.marker_count = Byte(n);
      ctx.marker_flag = MarkerFlagOf(state);
      RemoveBuffAt(target, i, eRemoveType::DeleteState);
      if (!battle_.HasBattleFlag(eBattleFlags::DontUseMarkHistory) && ctx.owner.mDeck != nullptr) {
        ctx.owner.mDeck->AddMarkUse(ctx.marker_flag, n);
      }
      return true;
    }
  }
  return false;
}

void SkillResolver::ApplyAction(ActionContext& ctx, Card& target) {
  const FunctionTraits& traits = FunctionTraits::Of(ctx.action.function);
  const bool direct = ctx.action.type == eSKILL_ACTION_TYPE::Direct;
  const bool direct_hit = direct && traits.Has(FunctionTraits::kDamage);
  if (ctx.action.buff_type == eSKILL_BUFF_TYPE::DeBuff && !direct_hit && ResistDebuff(ctx, target))
    return;
  const SkillFunction& handler = Handler(ctx.action.function);
  if (direct) {
    handler.Direct(*this, ctx, target);
  } else {
    handler.Lasting(*this, ctx, target);
  }
}

void SkillResolver::SnapshotHP() {
  hp_before_.clear();
  for (CardDeck* deck : {battle_.mPlayerCardDeck_1, battle_.mPlayerCardDeck_2}) {
    if (deck == nullptr) continue;
    for (auto& c : deck->mCardList) hp_before_.emplace_back(c.get(), c->HP());
  }
}

void SkillResolver::RaiseHPChanges() {
  for (auto& [card, hp] : hp_before_) {
    if (card->HP() != hp && !card->IsDead()) QueueTrigger(*card, F::HPChangeActSkill, nullptr);
  }
}

void SkillResolver::RunActions(Card& owner, const SkillBase* skill, const SkillDesign& design,
                               Card* chosen, bool normal_attack, bool dynamic,
                               std::uint8_t skill_index, std::vector<std::uint8_t>& hits,
                               bool& critical) {
  evaded_.clear();
  const std::uint8_t listed_side = TargetSide(owner, design, chosen);
  for (const SkillActionDesign* action : SortedActions(design)) {
    if (battle_.IsFinished()) break;
    const double value = ActionValue(*action, skill);
    SnapshotHP();
    for (Card* target : ActionTargets(owner, design, *action, chosen)) {
      if (std::find(evaded_.begin(), evaded_.end(), target) != evaded_.end()) continue;
      ActionContext ctx{owner, skill, design, *action};
      ctx.value = value;
      ctx.skill_index = skill_index;
      ctx.normal_attack = normal_attack;
      ctx.dynamic = dynamic;
      ctx.chosen = chosen;
      if (!CanAction(*action, skill, owner, *target)) continue;
      ConsumeMarkers(ctx, *target);
      ApplyAction(ctx, *target);
      critical = critical || ctx.critical;
      if (target->BattleIndex() == listed_side &&
          std::find(hits.begin(), hits.end(), Byte(target->m_Index)) == hits.end()) {
        hits.push_back(Byte(target->m_Index));
      }
      if (action->condition && action->condition->target.type == eSKILL_CONDITION_TYPE::State) {
        for (eCARD_STATE_TYPE state : action->condition->target.states) {
          if (state == eCARD_STATE_TYPE::DeleteBuff || state == eCARD_STATE_TYPE::DeleteDeBuff) {
            const bool debuff = state == eCARD_STATE_TYPE::DeleteDeBuff;
            RemoveBuffsWhere(*target, action->condition->max_count, eRemoveType::DeleteState,
                             [&](const Buff& b) {
                               return debuff ? b.IsDebuff() : b.mBuffType == eSKILL_BUFF_TYPE::Buff;
                             });
            break;
          }
        }
      }
      if ((design.target == eSKILL_TARGET_TYPE::Friend ||
           design.target == eSKILL_TARGET_TYPE::Friend_All) &&
          target != &owner && target->BattleIndex() == owner.BattleIndex()) {
        QueueTrigger(*target, F::FriendTargetActSkill, &owner);
      }
    }
    RaiseHPChanges();
  }
}

// ---- hits
// -----------------------------------------------------------------------------------------------

Card* SkillResolver::RedirectToSacrifice(const ActionContext& ctx, Card& target) {
  const bool single = ctx.normal_attack || ctx.design.target == eSKILL_TARGET_TYPE::Enemy;
  if (!single || target.FunctionSum(F::Sacrifice) > 0 || target.mDeck == nullptr) return &target;
  for (auto& c : target.mDeck->mCardList) {
    if (c.get() != &target && c->CanTargeting() && c->FunctionSum(F::Sacrifice) > 0) return c.get();
  }
  return &target;
}

void SkillResolver::DirectHit(ActionContext& ctx, Card& aimed) {
  Card& target = *RedirectToSacrifice(ctx, aimed);
  Card& owner = ctx.owner;
  const F function = ctx.action.function;
  const std::uint8_t sk = ctx.skill_index;
  // Evade, critical, block: each a counted buff's forced outcome, or a roll.
  bool evaded = UseCountBuff(target, F::EvadeChance, sk);
  if (!evaded) {
    evaded = battle_.Roll(BattleRules::EvadeChance(target.ReadFunction(F::EvadeRate),
                                                   owner.ReadFunction(F::HitRate)));
  }
  if (evaded) {
    CardAction a = Card::MakeAction(eCardActionType::Damage, sk);
    a.damage_flag = Flag::Evade;
    a.function_type = function;
    target.AddCardAction(a);
    evaded_.push_back(&target);
    QueueTrigger(target, F::EvadeActSkill, &owner);
    return;
  }
  bool critical = function == F::AttackAmp || UseCountBuff(owner, F::CriticalChance, sk);
  if (!critical) critical = battle_.Roll(owner.ReadFunction(F::CriticalRate));
  bool blocked = UseCountBuff(target, F::BlockChance, sk);
  if (!blocked) blocked = battle_.Roll(target.ReadFunction(F::BlockRate));
  if (UseCountBuff(target, F::DamageImmuneChance, sk)) {
    CardAction a = Card::MakeAction(eCardActionType::Damage, sk);
    a.damage_flag = Flag::Immune;
    a.function_type = function;
    a.boolValue = true;
    target.AddCardAction(a);
    return;
  }
  const BattleRules::HitStats a_stats{owner.AttackPower(), owner.DefensePower(), owner.HP(),
                                      owner.HPMax(), owner.Shield()};
  const BattleRules::HitStats t_stats{target.AttackPower(), target.DefensePower(), target.HP(),
                                      target.HPMax(), target.Shield()};
  BattleRules::HitInputs in;
  in.base = BattleRules::BaseOfHit(function, ctx.value, a_stats, t_stats);
  in.attack = a_stats.attack;
  in.defense = t_stats.defense;
  in.pierce = function == F::AttackPierce;
  in.attacker_level = owner.Level();
  in.target_level = target.Level();
  in.level_const = battle_.mBattleConfig.battle_levelmultiply_const;
  in.ignore_level = battle_.HasBattleFlag(eBattleFlags::IgnoreDamageLevelMultiply);
  in.inc_damage = owner.ReadFunction(F::IncDamage);
  in.dec_damage = target.ReadFunction(F::DecDamage);
  in.critical = critical;
  in.critical_amp = owner.ReadFunction(F::RatioCriticalAmp);
  in.critical_amp_adjust = battle_.mBattleConfig.adjust_ratio_critical_amp.value_or(1.0f);
  in.block = blocked;
  const std::int32_t amount = BattleRules::HitAmount(in);
  ctx.critical = ctx.critical || critical;
  Flag flags = Flag::None;
  if (critical) flags |= Flag::Critical;
  if (blocked) flags |= Flag::Block;
  flags |= ctx.marker_flag;
  // Solidarity: the living holders of the target's side share the hit; the target keeps the rest.
  std::vector<Card*> sharers;
  if (target.FunctionSum(F::Solidarity) > 0 && target.mDeck != nullptr) {
    for (auto& c : target.mDeck->mCardList) {
      if (c.get() != &target && !c->IsDead() && c->FunctionSum(F::Solidarity) > 0)
        sharers.push_back(c.get());
    }
  }
  std::int32_t own_part = amount;
  std::int32_t share = 0;
  if (!sharers.empty()) {
    share = amount / static_cast<std::int32_t>(sharers.size() + 1);
    own_part = amount - share * static_cast<std::int32_t>(sharers.size());
  }
  const std::int32_t applied = DealDamage(&owner, target, own_part, flags, sk);
  if (ctx.marker_count > 0 && !target.mCardActionList.empty()) {
    target.mCardActionList.back()->special_state_count = ctx.marker_count;
  }
  for (Card* other : sharers) DealDamage(&owner, *other, share, flags | Flag::Solidarity, sk);
  AfterHit(ctx, target, applied, critical, blocked);
}

void SkillResolver::AfterHit(ActionContext& ctx, Card& target, std::int32_t applied, bool critical,
                             bool blocked) {
  Card& owner = ctx.owner;
  const std::uint8_t sk = ctx.skill_index;
  // A hit wakes a sleeping card.
  RemoveBuffsWhere(target, 0, eRemoveType::None,
                   [](const Buff& b) { return b.mFunction == F::Sleep; });
  QueueTrigger(target, F::HitActSkill, &owner);
  QueueTrigger(owner, F::AttackActSkill, &target);
  if (critical) QueueTrigger(owner, F::CriticalActSkill, &target);
  if (blocked) QueueTrigger(target, F::BlockActSkill, &owner);
  if (applied > 0 && !owner.IsDead()) {
    const double drain =
        owner.ReadFunction(F::RatioHPDrain) + (ctx.action.function == F::AttackDrain ? 1.0 : 0.0);
    if (drain > 0) Heal(&owner, owner, BattleRules::Portion(applied, drain), F::RatioHPDrain, sk);
    const double reflect = target.ReadFunction(F::RatioDamageReflection);
    if (reflect > 0)
      DealDamage(&target, owner, BattleRules::Portion(applied, reflect), Flag::Reflection, sk);
  }
  if (ctx.normal_attack) Counter(owner, target);
}

void SkillResolver::Counter(Card& attacker, Card& target) {
  if (target.IsDead() || target.IsDisabled() || attacker.IsDead()) return;
  bool counter = UseCountBuff(target, F::CounterChance, 255);
  if (!counter) counter = battle_.Roll(target.ReadFunction(F::CounterRate));
  if (!counter) return;
  BattleRules::HitInputs in;
  in.base = target.AttackPower();
  in.attack = target.AttackPower();
  in.defense = attacker.DefensePower();
  in.attacker_level = target.Level();
  in.target_level = attacker.Level();
  in.level_const = battle_.mBattleConfig.battle_levelmultiply_const;
  in.ignore_level = battle_.HasBattleFlag(eBattleFlags::IgnoreDamageLevelMultiply);
  in.inc_damage = target.ReadFunction(F::IncDamage);
  in.dec_damage = attacker.ReadFunction(F::DecDamage);
  DealDamage(&target, attacker, BattleRules::HitAmount(in), Flag::Counter, 255);
  QueueTrigger(target, F::CounterActSkill, &attacker);
}

std::int32_t SkillResolver::DealDamage(Card* source, Card& target, std::int32_t amount,
                                       eCardActionDamageFlag flags, std::uint8_t skill_index,
                                       bool hide_number) {
  if (target.IsDead()) return 0;
  amount = std::max(0, amount);
  std::int64_t rest = amount;
  std::int64_t absorbed = 0;
  std::int32_t hp_loss = 0;
  const bool server_hp = target.IsRGCBCard();
  if (server_hp) {
    absorbed = std::min<std::int64_t>(rest, target.Shield());
    hp_loss = static_cast<std::int32_t>(std::min<std::int64_t>(rest - absorbed, target.HP()));
  } else {
    for (Buff& b : target.mBuffList) {
      if (rest == 0) break;
      if (b.mShieldRemain <= 0) continue;
      const std::int64_t take = std::min(rest, b.mShieldRemain);
      b.mShieldRemain -= take;
      rest -= take;
      absorbed += take;
    }
    hp_loss = static_cast<std::int32_t>(std::min<std::int64_t>(rest, target.HP()));
    target.m_HP -= hp_loss;
  }
  CardAction a = Card::MakeAction(eCardActionType::Damage, skill_index);
  a.damage_flag = flags;
  a.intValue = amount;
  a.boolValue = hide_number;
  target.AddCardAction(a);
  if (absorbed > 0 && !server_hp) {
    // A used-up shield goes, lasting or not.
    for (std::size_t i = target.mBuffList.size(); i-- > 0;) {
      const Buff& b = target.mBuffList[i];
      if (FunctionTraits::Of(b.mFunction).Has(FunctionTraits::kShield) && b.mShieldRemain <= 0) {
        RemoveBuffAt(target, i, eRemoveType::None);
      }
    }
    EmitShield(target, skill_index);
  }
  const std::int32_t applied = BattleRules::Saturate(absorbed + hp_loss);
  if (applied > 0) target.AddMeter(eCardMeterTypeFlag::Damage, applied, source);
  if (!server_hp && target.m_HP < 1) Kill(target, source, eBattleAllDeadType::None);
  return applied;
}

std::int32_t SkillResolver::Heal(Card* source, Card& target, std::int32_t amount,
                                 eFUNCTION_TYPE shown_function, std::uint8_t skill_index) {
  if (target.IsDead()) return 0;
  CardAction a = Card::MakeAction(eCardActionType::Heal, skill_index);
  if (target.FunctionSum(F::Exhaust) > 0) {
    a.function_type = F::Exhaust;
    target.AddCardAction(a);
    return 0;
  }
  const std::int32_t room = std::max(0, target.HPMax() - target.HP());
  const std::int32_t applied = std::min(std::max(0, amount), room);
  if (!target.IsRGCBCard()) target.m_HP += applied;
  a.intValue = applied;
  a.function_type = shown_function;
  target.AddCardAction(a);
  if (applied > 0) {
    target.AddMeter(eCardMeterTypeFlag::Heal, applied, source);
    QueueTrigger(target, F::HealActSkill, source);
  }
  return applied;
}

// ---- buffs
// ------------------------------------------------------------------------------------------------

BuffRequest SkillResolver::RequestFor(const ActionContext& ctx, float duration) const {
  BuffRequest r;
  r.function = ctx.action.function;
  r.buff_type = ctx.action.buff_type;
  r.action_type = ctx.action.type == eSKILL_ACTION_TYPE::Tick ? eSKILL_ACTION_TYPE::Tick
                                                              : eSKILL_ACTION_TYPE::Continue;
  r.duration = duration;
  r.tick_time = ctx.action.tick_time;
  r.value = ctx.value;
  r.process_value = static_cast<float>(ctx.value);
  r.shown_value = static_cast<float>(ctx.value);
  r.skill_idn = ctx.design.idn;
  r.action_index = ctx.action.index;
  r.source = &ctx.owner;
  r.skill_index = ctx.skill_index;
  return r;
}

Buff* SkillResolver::AddBuff(Card& target, const BuffRequest& req) {
  if (target.IsDead()) return nullptr;
  const FunctionTraits& traits = FunctionTraits::Of(req.function);
  float duration = req.duration;
  if (!(duration > 0)) duration = Buff::kLastingDuration;
  const bool marker = traits.Has(FunctionTraits::kMarker);
  const bool counted = traits.Has(FunctionTraits::kCountBuff);
  auto emit_add = [&](const Buff& b) {
    CardAction a = Card::MakeAction(eCardActionType::AddBuff, req.skill_index);
    a.intValue = b.mID;
    a.damage_flag = b.mFlags;
    a.function_type = b.mFunction;
    a.buff_type = b.mBuffType;
    a.floatValue = b.Duration;
    a.floatValue2 = (marker || counted) ? static_cast<float>(b.mValue) : req.shown_value;
    target.AddCardAction(a);
  };
  if (marker || counted) {
    const double add = std::max(1.0, std::floor(req.value));
    for (Buff& b : target.mBuffList) {
      if (b.mFunction != req.function) continue;
      if (marker) {
        const double cap = std::max<double>(1, battle_.mBattleConfig.battle_markerbuff_max_stack);
        b.mValue = std::min(cap, b.mValue + add);
      } else {
        b.mValue = std::max(b.mValue, add);
      }
      b.ProcessValue = static_cast<float>(b.mValue);
      b.Duration = duration;
      b.mRemainMs = BattleRules::Milliseconds(duration);
      emit_add(b);
      return &b;
    }
  } else {
    for (std::size_t i = 0; i < target.mBuffList.size(); ++i) {
      const Buff& old = target.mBuffList[i];
      if (old.mFunction == req.function && old.mSkillIdn == req.skill_idn &&
          old.mActionIndex == req.action_index && old.mFlags == req.flags) {
        RemoveBuffAt(target, i, eRemoveType::None);
        break;
      }
    }
  }
  Buff& b = target.mBuffList.emplace_back();
  b.mID = battle_.NextBuffId();
  b.mFunction = req.function;
  b.mBuffType = req.buff_type;
  b.mActionType = req.action_type;
  b.mFlags = req.flags;
  if (req.source != nullptr) {
    b.mSourceSide = req.source->BattleIndex();
    b.mSourceIndex = Byte(req.source->m_Index);
    b.mSourceStep = req.source->mDeck ? req.source->mDeck->Step : 0;
  }
  b.mSkillIdn = req.skill_idn;
  b.mActionIndex = req.action_index;
  b.Duration = duration;
  b.mRemainMs = BattleRules::Milliseconds(duration);
  if (b.IsTick()) {
    b.mTickMs = std::max<std::int64_t>(
        1, BattleRules::Milliseconds(req.tick_time > 0 ? req.tick_time : 1.0f));
    b.mTickRemainMs = b.mTickMs;
  }
  if (marker) {
    b.mValue = std::min(std::max<double>(1, battle_.mBattleConfig.battle_markerbuff_max_stack),
                        std::max(1.0, std::floor(req.value)));
  } else if (counted) {
    b.mValue = std::max(1.0, std::floor(req.value));
  } else if (!(req.value > 0) && (traits.Has(FunctionTraits::kCrowdControl) ||
                                  req.function == F::Taunt || req.function == F::Aim)) {
    b.mValue = 1;  // a state that the table gives no value still holds
  } else {
    b.mValue = req.value;
  }
  b.ProcessValue = (marker || counted) ? static_cast<float>(b.mValue) : req.process_value;
  b.mShieldRemain = req.shield;
  const Buff added = b;
  emit_add(added);
  const eCARD_STATE_TYPE state = traits.state;
  if (state != eCARD_STATE_TYPE::None && state != eCARD_STATE_TYPE::Damage &&
      state != eCARD_STATE_TYPE::Heal && state != eCARD_STATE_TYPE::Shield) {
    CardAction a = Card::MakeAction(eCardActionType::State, req.skill_index);
    a.function_type = req.function;
    target.AddCardAction(a);
  }
  if (traits.Has(FunctionTraits::kShield)) EmitShield(target, req.skill_index);
  if (req.function == F::Stun || req.function == F::Sleep || req.function == F::Freeze)
    CancelCast(target);
  return target.GetBuff(added.mID);
}

void SkillResolver::RemoveBuffAt(Card& target, std::size_t index, eRemoveType type) {
  if (index >= target.mBuffList.size()) return;
  const Buff removed = target.mBuffList[index];
  target.mBuffList.erase(target.mBuffList.begin() + static_cast<std::ptrdiff_t>(index));
  CardAction a = Card::MakeAction(eCardActionType::RemoveBuff);
  a.intValue = removed.mID;
  a.floatValue = static_cast<float>(type);
  a.function_type = removed.mFunction;
  target.AddCardAction(a);
  if (removed.mShieldRemain > 0) EmitShield(target, 255);
}

void SkillResolver::ExpireBuff(Card& card, std::size_t index) {
  if (index >= card.mBuffList.size()) return;
  const Buff expired = card.mBuffList[index];
  RemoveBuffAt(card, index, eRemoveType::None);
  if (expired.mFunction == F::InstantKill && expired.mValue > 0) {
    Kill(card, battle_.FindCard(expired.mSourceSide, expired.mSourceIndex),
         eBattleAllDeadType::None);
  }
  if (!in_command_) FireTriggers();
}

void SkillResolver::ProcessBuff(Card& card, std::size_t index) {
  if (index >= card.mBuffList.size()) return;
  Buff& buff = card.mBuffList[index];
  Handler(buff.mFunction).Process(*this, card, buff);
  if (!in_command_) FireTriggers();
}

bool SkillResolver::ResistDebuff(const ActionContext& ctx, Card& target) {
  const F function = ctx.action.function;
  const FunctionTraits& traits = FunctionTraits::Of(function);
  const bool over_time =
      traits.Has(FunctionTraits::kDamage) && ctx.action.type != eSKILL_ACTION_TYPE::Direct;
  const bool weaken = traits.Has(FunctionTraits::kStat) && ctx.value < 0;
  double chance = 0;
  double largest = 0;
  F largest_function = F::None;
  auto add = [&](F immunity) {
    const double v = target.ReadFunction(immunity);
    if (v <= 0) return;
    chance += v;
    if (v > largest) {
      largest = v;
      largest_function = immunity;
    }
  };
  for (const FunctionTraits& row : FunctionTraits::All()) {
    if (row.Has(FunctionTraits::kImmunity) && row.subject == function && function != F::None)
      add(row.function);
  }
  if (traits.Has(FunctionTraits::kCrowdControl)) add(F::ImmuneCC);
  if (over_time) add(F::ImmuneDotDamage);
  if (weaken) add(F::ImmuneWeaken);
  if (traits.Has(FunctionTraits::kCrowdControl) || over_time || weaken) add(F::ImmuneAll);
  if (chance <= 0 || !battle_.Roll(chance)) return false;
  CardAction a = Card::MakeAction(eCardActionType::Immune, ctx.skill_index);
  a.intValue = static_cast<std::int32_t>(function);
  a.function_type = largest_function;
  target.AddCardAction(a);
  return true;
}

bool SkillResolver::UseCountBuff(Card& card, eFUNCTION_TYPE function, std::uint8_t skill_index) {
  for (std::size_t i = 0; i < card.mBuffList.size(); ++i) {
    Buff& b = card.mBuffList[i];
    if (b.mFunction != function || b.mValue < 1) continue;
    b.mValue -= 1;
    b.ProcessValue = static_cast<float>(b.mValue);
    CardAction a = Card::MakeAction(eCardActionType::BuffProcess, skill_index);
    a.intValue = b.mID;
    a.floatValue = b.ProcessValue;
    a.function_type = function;
    card.AddCardAction(a);
    if (b.mValue < 1) RemoveBuffAt(card, i, eRemoveType::None);
    return true;
  }
  return false;
}

void SkillResolver::EmitShield(Card& card, std::uint8_t skill_index) {
  CardAction a = Card::MakeAction(eCardActionType::Shield, skill_index);
  a.intValue = card.Shield();
  card.AddCardAction(a);
}

// ---- life
// -------------------------------------------------------------------------------------------------

void SkillResolver::Kill(Card& target, Card* killer, eBattleAllDeadType type) {
  if (target.mDeathHandled && target.IsDead() && !target.IsWaitingResurrection()) return;
  const bool forced =
      type == eBattleAllDeadType::ForcedDead || type == eBattleAllDeadType::ForChangePhase;
  double revive_share = 0;
  bool revive = false;
  if (!forced && type != eBattleAllDeadType::DieWhenBegin) {
    for (const Buff& b : target.mBuffList) {
      if (b.mFunction == F::Resurrection && b.mValue > 0) {
        revive = true;
        revive_share = b.mValue;
        break;
      }
    }
  }
  CancelCast(target);
  target.m_HP = 0;
  target.mBuffList.clear();
  target.mWaitResurrection = false;
  target.mAutoResurrectionWaitTime = 0;
  target.mActivated = false;
  target.mDeathHandled = true;
  CardAction dead = Card::MakeAction(eCardActionType::Dead);
  dead.intValue = static_cast<std::int32_t>(type);
  target.AddCardAction(dead);
  battle_.NoteClockEvent();
  if (revive) {
    target.mWaitResurrection = true;
    target.mAutoResurrectionWaitTime = 1000;
    target.mPreResurrectionHP = static_cast<float>(revive_share);
    target.AddCardAction(Card::MakeAction(eCardActionType::PreResurrection));
  }
  if (!forced) QueueTrigger(target, F::DieActSkill, killer);
}

void SkillResolver::Revive(Card& target, std::int32_t hp, std::uint8_t skill_index) {
  target.mWaitResurrection = false;
  target.mAutoResurrectionWaitTime = 0;
  target.mDeathHandled = false;
  target.mBuffList.clear();
  target.mGaugeProgress = 0;
  target.mActivated = false;
  target.m_HP = std::clamp(hp, 1, target.HPMax());
  CardAction a = Card::MakeAction(eCardActionType::Resurrection, skill_index);
  a.intValue = target.m_HP;
  target.AddCardAction(a);
  QueueTrigger(target, F::ResurrectionActSkill, nullptr);
}

void SkillResolver::ReviveAfterWait(Card& card) {
  const double hp = static_cast<double>(card.mPreResurrectionHP) * card.HPMax();
  Revive(card, std::max(1, BattleRules::Amount(hp)), 255);
  battle_.NoteClockEvent();
  if (!in_command_) FireTriggers();
}

// ---- decks
// ------------------------------------------------------------------------------------------------

void SkillResolver::BeginDeck(CardDeck& deck) {
  in_command_ = true;
  for (auto& owned : deck.mCardList) {
    Card& card = *owned;
    if (card.IsDead()) continue;
    std::vector<const SkillDesign*> passives;
    std::vector<const SkillBase*> sources;
    for (auto& passive : card.mPassiveSkillList) {
      passives.push_back(passive->mDesign);
      sources.push_back(passive.get());
    }
    for (std::int32_t idn : battle_.mThemeSkillList) {
      if (const SkillDesign* theme = battle_.Content().FindSkill(idn)) {
        passives.push_back(theme);
        sources.push_back(nullptr);
      } else {
        KVL::Log::WriteWarning("Battle: theme skill {0} is not in the skill table", idn);
      }
    }
    for (std::size_t p = 0; p < passives.size(); ++p) {
      const SkillDesign& design = *passives[p];
      for (const SkillActionDesign* action : SortedActions(design)) {
        if (SkillFunctionBase::IsActSkill(action->function) &&
            action->function != F::TimerActiveSkill) {
          const auto linked = static_cast<std::int32_t>(action->value);
          if (const SkillDesign* fired = battle_.Content().FindSkill(linked)) {
            card.RegisterDynamicSkill(*fired, action->function, design.idn, action->index);
          } else {
            KVL::Log::WriteWarning(
                "Battle: skill {0} links to skill {1}, which is not in the skill table", design.idn,
                linked);
          }
          continue;
        }
        const double value = ActionValue(*action, sources[p]);
        for (Card* target : ActionTargets(card, design, *action, &card)) {
          ActionContext ctx{card, sources[p], design, *action};
          ctx.value = value;
          if (!CanAction(*action, sources[p], card, *target)) continue;
          ApplyAction(ctx, *target);
        }
      }
    }
  }
  for (auto& card : deck.mCardList) {
    if (card->IsDead() && !card->mDeathHandled)
      Kill(*card, nullptr, eBattleAllDeadType::DieWhenBegin);
  }
  for (auto& card : deck.mCardList) {
    if (!card->IsDead()) QueueTrigger(*card, F::StartBattleActSkill, nullptr);
  }
  in_command_ = false;
  FireTriggers();
}

// ---- triggers
// -----------------------------------------------------------------------------------------------

void SkillResolver::QueueTrigger(Card& card, eFUNCTION_TYPE trigger, Card* other) {
  if (dynamic_depth_ > 0) return;
  for (const auto& act : card.mDynamicSkillList) {
    if (act->mTrigger == trigger) {
      triggers_.push_back({&card, trigger, other});
      return;
    }
  }
}

void SkillResolver::FireTriggers() {
  while (!triggers_.empty()) {
    const Trigger t = triggers_.front();
    triggers_.pop_front();
    if (battle_.IsFinished()) continue;
    for (std::size_t i = 0; i < t.card->mDynamicSkillList.size(); ++i) {
      ActSkill& act = *t.card->mDynamicSkillList[i];
      if (act.mTrigger != t.trigger || act.mCoolRemain > 0) continue;
      if (t.card->IsDead() && t.trigger != F::DieActSkill) continue;
      FireDynamic(*t.card, act, t.other);
    }
  }
}

void SkillResolver::FireTimerSkill(Card& holder, const Buff& buff) {
  const auto idn = static_cast<std::int32_t>(buff.ProcessValue);
  const SkillDesign* fired = battle_.Content().FindSkill(idn);
  if (fired == nullptr) {
    KVL::Log::WriteWarning("Battle: timer skill {0} is not in the skill table", idn);
    return;
  }
  if (ActSkill* act = holder.RegisterDynamicSkill(*fired, F::TimerActiveSkill, buff.mSkillIdn,
                                                  buff.mActionIndex)) {
    FireDynamic(holder, *act, nullptr);
  }
}

void SkillResolver::FireDynamic(Card& card, ActSkill& act, Card* other) {
  if (battle_.IsFinished()) return;
  const SkillDesign& design = *act.mDesign;
  Card* chosen = nullptr;
  if (other != nullptr && !other->IsDead()) {
    const bool enemy = other->BattleIndex() != card.BattleIndex();
    if ((design.TargetIsEnemy() && enemy) || (!design.TargetIsEnemy() && !enemy)) chosen = other;
  }
  ++dynamic_depth_;
  const bool was_in_command = in_command_;
  in_command_ = true;
  std::vector<std::uint8_t> hits;
  bool critical = false;
  RunActions(card, &act, design, chosen, false, true, Byte(act.mIndex), hits, critical);
  EmitFireSkill(card, act.mIndex, chosen, design, hits, design.idn);
  act.mCoolRemain = design.cool_time > 0 ? BattleRules::GaugeFull(design.cool_time) : 0;
  in_command_ = was_in_command;
  --dynamic_depth_;
}

// ---- targets
// --------------------------------------------------------------------------------------------------

std::vector<Card*> SkillResolver::EligibleEnemies(const Card& card) const {
  std::vector<Card*> enemies;
  CardDeck* deck = battle_.OpposingDeckOf(card.BattleIndex());
  if (deck == nullptr) return enemies;
  bool taunt = false;
  for (auto& c : deck->mCardList) {
    if (!c->CanTargeting()) continue;
    enemies.push_back(c.get());
    taunt = taunt || c->FunctionSum(F::Taunt) > 0;
  }
  if (taunt) {
    std::erase_if(enemies, [](const Card* c) {
      return c->FunctionSum(F::Taunt) <= 0 && c->FunctionSum(F::Aim) <= 0;
    });
  }
  return enemies;
}

bool SkillResolver::IsEligibleEnemy(const Card& card, const Card& target) const {
  const std::vector<Card*> enemies = EligibleEnemies(card);
  return std::find(enemies.begin(), enemies.end(), &target) != enemies.end();
}

std::vector<Card*> SkillResolver::LivingAllies(const Card& card) const {
  std::vector<Card*> allies;
  if (card.mDeck == nullptr) return allies;
  for (auto& c : card.mDeck->mCardList) {
    if (c->CanTargeting()) allies.push_back(c.get());
  }
  return allies;
}

Card* SkillResolver::AttackTarget(const Card& card) const {
  const std::vector<Card*> enemies = EligibleEnemies(card);
  if (enemies.empty()) return nullptr;
  bool chaining;
  if (card.IsManualCardType()) {
    chaining = !battle_.HasBattleFlag(eBattleFlags::CannotAutoChainTarget) &&
               !battle_.HasGameConfigFlag(eGameConfigFlag::DisableAutoChainTarget);
  } else {
    chaining = battle_.HasGameConfigFlag(eGameConfigFlag::MonsterCanDoAutoChainTarget) &&
               !battle_.HasBattleFlag(eBattleFlags::CannotMonsterDoAutoChainTarget);
  }
  if (chaining) {
    Card* chain = chain_target_[card.BattleIndex()];
    if (chain != nullptr && std::find(enemies.begin(), enemies.end(), chain) != enemies.end())
      return chain;
  }
  Card* best = enemies.front();
  for (Card* c : enemies) {
    if (c->HP() < best->HP()) best = c;
  }
  return best;
}

Card* SkillResolver::LowestHpAlly(const Card& card) const {
  Card* best = nullptr;
  for (Card* c : LivingAllies(card)) {
    if (best == nullptr || c->HPPercent() < best->HPPercent()) best = c;
  }
  return best;
}

std::vector<Card*> SkillResolver::SkillTargets(const Card& card, const SkillDesign& design) const {
  std::vector<Card*> targets;
  const SkillBase probe(design, 0, eSkillFromType::Own);
  if (probe.TargetsDeadAllies()) {
    if (card.mDeck == nullptr) return targets;
    for (auto& c : card.mDeck->mCardList) {
      if (c->IsDead() && !c->IsWaitingResurrection()) targets.push_back(c.get());
    }
    return targets;
  }
  switch (design.target) {
    case eSKILL_TARGET_TYPE::Self:
      if (card.CanTargeting()) targets.push_back(const_cast<Card*>(&card));
      break;
    case eSKILL_TARGET_TYPE::Friend:
    case eSKILL_TARGET_TYPE::Friend_All:
      targets = LivingAllies(card);
      break;
    case eSKILL_TARGET_TYPE::Enemy:
      targets = EligibleEnemies(card);
      break;
    case eSKILL_TARGET_TYPE::Enemy_All:
      if (CardDeck* deck = battle_.OpposingDeckOf(card.BattleIndex())) {
        for (auto& c : deck->mCardList) {
          if (c->CanTargeting()) targets.push_back(c.get());
        }
      }
      break;
    default:
      break;
  }
  return targets;
}
