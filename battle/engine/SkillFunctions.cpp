/*
 * Carries out skill actions on a target card, with the resolver making the shared changes such as
 * damage, healing and buffs. Direct and Lasting apply an action, either at once or by handing the
 * resolver a BuffRequest; Process then does the work of one tick of such a buff. The function
 * classes have no fields, so whatever a later tick needs must be put in the request before
 * AddBuff. The manager's constructor ties functions to classes, partly from fixed lists and partly
 * from the FunctionTraits rows.
 */
#include "battle/engine/SkillFunctions.h"

#include <algorithm>
#include <cmath>

#include "battle/engine/Battle.h"
#include "battle/engine/SkillResolver.h"
#include "battle/engine/rules/BattleRules.h"
#include "battle/vocab/FunctionTraits.h"

namespace {

using F = eFUNCTION_TYPE;

// The duration an action gives a buff: its own, lasting when it has none (a Direct action).
float LastingOrOwn(const ActionContext& ctx) {
  // A Direct action's own duration is ignored here, even when the row gives one.
  return ctx.action.type == eSKILL_ACTION_TYPE::Direct ? SkillFunctionBase::kLastingDuration
                                                       : ctx.action.duration;
}

// The buff keeps its source as side and index, not as a pointer, so the card is looked up again at
// each tick.
Card* SourceOf(SkillResolver& r, const Buff& buff) {
  return r.battle().FindCard(buff.mSourceSide, buff.mSourceIndex);
}

// Damage: a direct hit with its rolls, or damage over time (computed once, without rolls).
class DamageFunction final : public SkillFunction {
 public:
  void Direct(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    r.DirectHit(ctx, target);
  }
  // Works out the tick amount from both cards' stats at the moment the buff is applied. Process
  // reads only the buff, so later changes to attack, defense or the damage functions do not alter
  // a running effect.
  void Lasting(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    Card& owner = ctx.owner;
    const BattleRules::HitStats a{owner.AttackPower(), owner.DefensePower(), owner.HP(),
                                  owner.HPMax(), owner.Shield()};
    const BattleRules::HitStats t{target.AttackPower(), target.DefensePower(), target.HP(),
                                  target.HPMax(), target.Shield()};
    BattleRules::HitInputs in;
    in.base = BattleRules::BaseOfHit(ctx.action.function, ctx.value, a, t);
    // Attack comes from the owner and defense from the target; in the same way IncDamage is read
    // from the attacker and DecDamage from the card that is hit.
    in.attack = a.attack;
    in.defense = t.defense;
    in.pierce = ctx.action.function == F::AttackPierce;
    in.attacker_level = owner.Level();
    in.target_level = target.Level();
    in.level_const = r.battle().mBattleConfig.battle_levelmultiply_const;
    in.ignore_level = r.battle().HasBattleFlag(eBattleFlags::IgnoreDamageLevelMultiply);
    in.inc_damage = owner.ReadFunction(F::IncDamage);
    in.dec_damage = target.ReadFunction(F::DecDamage);
    BuffRequest req = r.RequestFor(ctx, ctx.action.duration);
    // The type is forced to Tick whatever the action's own type is; RemoveDotDamage also finds
    // these buffs by their being ticks.
    req.action_type = eSKILL_ACTION_TYPE::Tick;
    req.process_value = static_cast<float>(BattleRules::HitAmount(in));
    req.shown_value = req.process_value;
    r.AddBuff(target, req);
  }
  void Process(SkillResolver& r, Card& holder, Buff& buff) const override {
    const auto amount = static_cast<std::int32_t>(buff.ProcessValue);
    CardAction a = Card::MakeAction(eCardActionType::BuffProcess);
    a.intValue = buff.mID;
    a.floatValue = buff.ProcessValue;
    a.function_type = buff.mFunction;
    // The tick is recorded before the damage is dealt, so the action list shows the cause ahead of
    // its result.
    holder.AddCardAction(a);
    r.DealDamage(SourceOf(r, buff), holder, amount, eCardActionDamageFlag::None, 255);
  }
};

// Heal (attack-based) and HealPercent (of the healed card's max HP), direct or over time.
class HealFunction final : public SkillFunction {
 public:
  // HealPercent takes its base from the healed card, Heal from the healer's attack: a ctx.value of
  // 0.15 on a target with max HP 2000 gives a base of 300. The healer's RatioHeal and the target's
  // RatioRecover are then applied to that base.
  static std::int32_t Amount(const ActionContext& ctx, const Card& target) {
    const double base = ctx.action.function == F::HealPercent ? ctx.value * target.HPMax()
                                                              : ctx.value * ctx.owner.AttackPower();
    return BattleRules::HealAmount(base, ctx.owner.ReadFunction(F::RatioHeal),
                                   target.ReadFunction(F::RatioRecover));
  }
  void Direct(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    r.Heal(&ctx.owner, target, Amount(ctx, target), ctx.action.function, ctx.skill_index);
  }
  void Lasting(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    BuffRequest req = r.RequestFor(ctx, ctx.action.duration);
    req.action_type = eSKILL_ACTION_TYPE::Tick;
    // Fixed when the buff is applied, RatioHeal and RatioRecover included; the ticks repeat this
    // amount.
    req.process_value = static_cast<float>(Amount(ctx, target));
    req.shown_value = req.process_value;
    r.AddBuff(target, req);
  }
  void Process(SkillResolver& r, Card& holder, Buff& buff) const override {
    CardAction a = Card::MakeAction(eCardActionType::BuffProcess);
    a.intValue = buff.mID;
    a.floatValue = buff.ProcessValue;
    a.function_type = buff.mFunction;
    holder.AddCardAction(a);
    r.Heal(SourceOf(r, buff), holder, static_cast<std::int32_t>(buff.ProcessValue), buff.mFunction,
           255);
  }
};

// GainActive: moves the gauge by a share of its length.
class GainActiveFunction final : public SkillFunction {
 public:
  // Shared by the direct action and the ticks. A negative share drains the gauge, and a dead card
  // is left alone with nothing recorded.
  static void Gain(SkillResolver& r, Card& target, double share, std::uint8_t skill_index) {
    if (target.IsDead()) return;
    const std::int64_t before = target.mGaugeProgress;
    const auto delta = std::llround(share * static_cast<double>(target.mGaugeFull));
    // The clamp keeps the gauge between empty and full. With a full gauge of 10000000 and progress
    // at 8000000, a share of 0.25 asks for 2500000 but only 2000000 is gained.
    target.mGaugeProgress = std::clamp<std::int64_t>(before + delta, 0, target.mGaugeFull);
    // The ready time is stamped only when this gain fills the gauge; a card that was already full
    // keeps its earlier time.
    if (before < target.mGaugeFull && target.IsGaugeFull()) target.mReadyMs = r.battle().SimMs();
    CardAction a = Card::MakeAction(eCardActionType::SkillFunction, skill_index);
    a.function_type = F::GainActive;
    // The change that really happened, after the clamp: 2.0 in the example above, with 10.0 as the
    // new progress. The share asked for goes into intValue without its sign, as 25.
    a.floatValue = static_cast<float>(static_cast<double>(target.mGaugeProgress - before) / 1e6);
    a.floatValue2 = static_cast<float>(static_cast<double>(target.mGaugeProgress) / 1e6);
    a.intValue = static_cast<std::int32_t>(std::llround(std::abs(share) * 100.0));
    target.AddCardAction(a);
  }
  void Direct(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    Gain(r, target, ctx.value, ctx.skill_index);
  }
  void Lasting(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    // No process value is worked out here: Process takes the share from the buff's mValue and
    // applies it to the gauge as it stands at that tick.
    BuffRequest req = r.RequestFor(ctx, ctx.action.duration);
    req.action_type = eSKILL_ACTION_TYPE::Tick;
    r.AddBuff(target, req);
  }
  void Process(SkillResolver& r, Card& holder, Buff& buff) const override {
    Gain(r, holder, buff.mValue, 255);
  }
};

// Resurrection: revives a dead ally now, or (as a buff) revives its holder once after death.
class ResurrectionFunction final : public SkillFunction {
 public:
  // Lasting is not overridden, so a lasting action only adds the base class's buff and revives
  // nobody at that moment.
  void Direct(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    // A living card, or one already waiting to be revived, is left as it is, so two resurrections
    // do not stack.
    if (!target.IsDead() || target.IsWaitingResurrection()) return;
    // A share of 0.3 on max HP 1000 revives with 300 HP. The lower bound of 1 keeps a tiny share
    // from reviving a card with no HP.
    r.Revive(target, std::max(1, BattleRules::Amount(ctx.value * target.HPMax())), ctx.skill_index);
  }
};

// InstantKill: dies now, or when the buff runs out by itself.
class InstantKillFunction final : public SkillFunction {
 public:
  // Only the direct form kills at once; a lasting action goes through the base class and just
  // places the buff.
  void Direct(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    r.Kill(target, &ctx.owner, eBattleAllDeadType::None);
  }
};

// Shields: a buff that absorbs damage, sized from a stat.
class ShieldFunction final : public SkillFunction {
 public:
  void Direct(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    Add(r, ctx, target, true);
  }
  void Lasting(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    Add(r, ctx, target, false);
  }

 private:
  static void Add(SkillResolver& r, ActionContext& ctx, Card& target, bool direct) {
    double base = 0;
    // The function chooses whose stat counts: ShieldMaxHP the receiver's max HP, ShieldAttackPower
    // the caster's attack, and plain Shield the caster's max HP.
    switch (ctx.action.function) {
      case F::ShieldMaxHP:
        base = target.HPMax();
        break;
      case F::ShieldAttackPower:
        base = ctx.owner.AttackPower();
        break;
      default:
        base = ctx.owner.HPMax();
        break;
    }
    BuffRequest req = r.RequestFor(ctx, direct ? kLastingDuration : ctx.action.duration);
    // The size is fixed when the shield is placed: a ctx.value of 0.2 on a base of 1500 gives 300.
    req.shield = BattleRules::Amount(ctx.value * base);
    req.shown_value = static_cast<float>(req.shield);
    r.AddBuff(target, req);
  }
};

// Markers and counted buffs: stacks on one buff per kind (the resolver keeps the count).
class StackFunction final : public SkillFunction {
 public:
  // Goes through Lasting so that a direct action keeps its own duration too; the base class's
  // Direct would make the buff last instead.
  void Direct(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    Lasting(r, ctx, target);
  }
  void Lasting(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    r.AddBuff(target, r.RequestFor(ctx, ctx.action.duration));
  }
};

// RemoveBuff / RemoveDeBuff / Remove<function> / RemoveDotDamage: cleanses, not lasting buffs.
class RemoveFunction final : public SkillFunction {
 public:
  void Direct(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    const F function = ctx.action.function;
    const F subject = FunctionTraits::Of(function).subject;
    int removed = 0;
    if (function == F::RemoveBuff || function == F::RemoveDeBuff) {
      const bool debuff = function == F::RemoveDeBuff;
      // The value is a number of buffs, not a share: 2.9 counts as 2, and a negative value as 0.
      const int count = std::max(0, static_cast<int>(std::floor(ctx.value)));
      removed = r.RemoveBuffsWhere(target, count, eRemoveType::DeleteState, [&](const Buff& b) {
        return debuff ? b.IsDebuff() : b.mBuffType == eSKILL_BUFF_TYPE::Buff;
      });
    } else if (function == F::RemoveDotDamage) {
      // Both tests are needed: a tick that heals or moves the gauge stays, and so does a damage
      // function's buff that does not tick.
      removed = r.RemoveBuffsWhere(target, 0, eRemoveType::DeleteState, [](const Buff& b) {
        return b.IsTick() && FunctionTraits::Of(b.mFunction).Has(FunctionTraits::kDamage);
      });
    } else {
      // The traits row of the Remove function names the function whose buffs go, so a new one
      // needs a row with its subject and no code here.
      removed = r.RemoveBuffsWhere(target, 0, eRemoveType::DeleteState,
                                   [&](const Buff& b) { return b.mFunction == subject; });
    }
    // Recorded even when nothing was removed; intValue then is 0.
    CardAction a = Card::MakeAction(eCardActionType::SkillFunction, ctx.skill_index);
    a.function_type = function;
    a.floatValue = -1;
    a.floatValue2 = static_cast<float>(ctx.value);
    a.intValue = removed;
    target.AddCardAction(a);
  }
  // Cleanses once, when applied; the action's duration plays no part and no buff is left behind.
  void Lasting(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    Direct(r, ctx, target);
  }
};

// AddCoolTime: moves every active skill's remaining cool-down by a share of its CoolTime.
class AddCoolTimeFunction final : public SkillFunction {
 public:
  void Direct(SkillResolver&, ActionContext& ctx, Card& target) const override {
    for (auto& skill : target.mActiveSkillList) {
      // A used-up skill has no cool-down to move, and one without a cool time has no length to
      // take a share of.
      if (skill->IsUsedUp() || !(skill->CoolTime() > 0)) continue;
      const std::int64_t full = BattleRules::GaugeFull(skill->CoolTime());
      const std::int64_t before = skill->mCoolRemain;
      // The share is of the whole cool-down, not of what remains. With full at 10000000 and
      // 3000000 left, a value of -0.5 would reach -2000000 and stops at 0, while 0.5 gives
      // 8000000.
      skill->mCoolRemain = std::clamp<std::int64_t>(
          before + std::llround(ctx.value * static_cast<double>(full)), 0, full);
      // Only ever raised, so the remaining cool-down cannot exceed the length it is measured
      // against.
      skill->mCoolFull = std::max(skill->mCoolFull, full);
      CardAction a = Card::MakeAction(eCardActionType::SkillCoolTimeUpdate, ctx.skill_index);
      a.intValue = skill->mIndex;
      a.floatValue = skill->RemainCoolTime();
      // The real change after the clamp, -3.0 in the example above, not the one asked for.
      a.floatValue2 = static_cast<float>(static_cast<double>(skill->mCoolRemain - before) / 1e6);
      a.function_type = F::AddCoolTime;
      a.boolValue = true;
      target.AddCardAction(a);
    }
  }
  void Lasting(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    Direct(r, ctx, target);
  }
};

// Linked skills: registers the skill the action names, fired when the trigger's event comes.
class ActSkillFunction final : public SkillFunction {
 public:
  // Here the action's value is a skill's idn, so it is read from the row itself and not from
  // ctx.value. An idn the content does not have registers nothing.
  void Direct(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    if (const SkillDesign* fired =
            r.battle().Content().FindSkill(static_cast<std::int32_t>(ctx.action.value))) {
      // The casting skill's idn and the action's index go along with the fired skill, telling
      // where the registration came from.
      target.RegisterDynamicSkill(*fired, ctx.action.function, ctx.design.idn, ctx.action.index);
    }
  }
  void Lasting(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    Direct(r, ctx, target);
  }
};

// TimerActiveSkill: every period its holder fires the skill the action names.
class TimerActiveSkillFunction final : public SkillFunction {
 public:
  void Direct(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    Lasting(r, ctx, target);
  }
  void Lasting(SkillResolver& r, ActionContext& ctx, Card& target) const override {
    BuffRequest req =
        r.RequestFor(ctx, ctx.action.type == eSKILL_ACTION_TYPE::Direct ? kLastingDuration
                                                                        : ctx.action.duration);
    req.action_type = eSKILL_ACTION_TYPE::Tick;
    // The action's value is a skill idn, not an amount, so the buff's value is a plain 1 and the
    // idn travels in process_value.
    req.value = 1;
    req.process_value = ctx.action.value;
    req.shown_value = ctx.action.value;
    r.AddBuff(target, req);
  }
  void Process(SkillResolver& r, Card& holder, Buff& buff) const override {
    r.FireTimerSkill(holder, buff);
  }
};

template <class C>
void Register(SkillFunctionFactoryManager& m, std::initializer_list<F> functions) {
  for (F f : functions) m.AddFactory<C>(f);
}

}  // namespace

// The default for functions without a Direct of their own: a buff with the lasting duration,
// whatever the row says.
void SkillFunction::Direct(SkillResolver& r, ActionContext& ctx, Card& target) const {
  r.AddBuff(target, r.RequestFor(ctx, kLastingDuration));
}

// A function can reach this with a Direct action as well, so the duration depends on the action's
// type.
void SkillFunction::Lasting(SkillResolver& r, ActionContext& ctx, Card& target) const {
  r.AddBuff(target, r.RequestFor(ctx, LastingOrOwn(ctx)));
}

// A buff whose function has no periodic work does nothing on a tick.
void SkillFunction::Process(SkillResolver&, Card&, Buff&) const {}

float SkillFunction::ShownValue(const ActionContext&, double value) const {
  return static_cast<float>(value);
}

// Functions that need their own class are listed first; the cleanses and linked skills follow from
// their trait flags, so a new traits row of those kinds is picked up without a change here.
SkillFunctionFactoryManager::SkillFunctionFactoryManager() {
  Register<DamageFunction>(
      *this,
      {F::Attack, F::AttackPierce, F::AttackAmp, F::AttackDrain, F::AttackDefense, F::AttackHPRatio,
       F::AttackHPRatioMax, F::AttackHPRatioEnemy, F::AttackHPRatioEnemyMax, F::AttackShield});
  Register<HealFunction>(*this, {F::Heal, F::HealPercent});
  AddFactory<GainActiveFunction>(F::GainActive);
  AddFactory<ResurrectionFunction>(F::Resurrection);
  AddFactory<InstantKillFunction>(F::InstantKill);
  Register<ShieldFunction>(*this, {F::Shield, F::ShieldMaxHP, F::ShieldAttackPower});
  Register<StackFunction>(
      *this, {F::MarkerDamage, F::MarkerState, F::MarkerDeBuff, F::EvadeChance, F::CriticalChance,
              F::BlockChance, F::CounterChance, F::DamageImmuneChance});
  AddFactory<AddCoolTimeFunction>(F::AddCoolTime);
  AddFactory<TimerActiveSkillFunction>(F::TimerActiveSkill);
  for (const FunctionTraits& row : FunctionTraits::All()) {
    if (row.Has(FunctionTraits::kRemove)) AddFactory<RemoveFunction>(row.function);
    // TimerActiveSkill already has its own factory above and must not be registered as a linked
    // skill, which waits for an event instead of ticking.
    if (row.Has(FunctionTraits::kActSkill) && row.function != F::TimerActiveSkill)
      AddFactory<ActSkillFunction>(row.function);
  }
}

// Gives the base class itself, whose Direct and Lasting only place a buff and whose Process does
// nothing.
std::unique_ptr<SkillFunction> SkillFunctionFactoryManager::CreateGeneric() {
  return std::make_unique<SkillFunction>();
}
