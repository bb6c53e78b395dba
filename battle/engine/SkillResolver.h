#pragma once
// SkillResolver: what happens when a card acts. It resolves commands (attack, skill, defence, use
// item), cast ends, skills the battle fires by itself (timers and linked skills) and the effects of
// buffs, in the fixed order that makes a battle reproducible:
//
//   guard -> start (gauge, turn, casting) -> target check -> actions by priority, each: value draw,
//   then per target in deck order: condition and its draw, the function (hit rolls evade, critical,
//   block; immunity; counter) -> the fire record -> the triggers raised, first in first out.
//
// Every card action is appended when it happens, so HP, shield and deaths are final when a fire
// record is queued. Triggers raised inside a triggered skill are dropped, so nothing can loop.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/SkillDesign.h"
#include "net/messages/Enums.h"

class Battle;
class SkillFunction;

// One action of a skill being resolved, shared by its targets.
struct ActionContext {
  Card& owner;
  const SkillBase* skill;  // null for the normal attack
  const SkillDesign& design;
  const SkillActionDesign& action;
  double value = 0;  // in engine units, for this target (markers multiply it)
  std::uint8_t skill_index =
      255;  // carried by the card actions (a dynamic skill's index, else 255)
  bool normal_attack = false;
  bool dynamic = false;
  Card* chosen = nullptr;         // the command's target
  bool critical = false;          // some hit of the action was critical
  std::uint8_t marker_count = 0;  // markers the condition consumed on this target
  eCardActionDamageFlag marker_flag = eCardActionDamageFlag::None;
};

// A buff to add; the resolver fills in id and timers.
struct BuffRequest {
  eFUNCTION_TYPE function = eFUNCTION_TYPE::None;
  eSKILL_BUFF_TYPE buff_type = eSKILL_BUFF_TYPE::None;
  eSKILL_ACTION_TYPE action_type = eSKILL_ACTION_TYPE::Continue;
  float duration = 0;  // seconds, -100 lasting
  float tick_time = 1;
  double value = 0;
  float process_value = 0;
  std::int32_t skill_idn = 0;
  std::int32_t action_index = 0;
  const Card* source = nullptr;
  eCardActionDamageFlag flags = eCardActionDamageFlag::None;
  std::uint8_t skill_index = 255;
  float shown_value = 0;    // the AddBuff action's second value
  std::int64_t shield = 0;  // a shield buff's amount
};

class SkillResolver {
 public:
  explicit SkillResolver(Battle& battle);
  ~SkillResolver();

  // ---- commands -------------------------------------------------------------------------------
  bool FireAttack(Card& card, Card* target);
  bool FireSkill(Card& card, int skill_index, Card* target);
  bool FireDefense(Card& card);
  // A cast that completed on the clock: CastingEndSkill, then the skill.
  void CompleteCast(Card& card);
  void CancelCast(Card& card);
  // Activated and FireBefore skills of a card that FindActivatedCard hands out.
  void OnActivated(Card& card);

  // ---- decks and ticks
  // ---------------------------------------------------------------------------- A deck entering
  // the battle: passives (and theme skills), cards that enter dead, StartBattle.
  void BeginDeck(CardDeck& deck);
  void ProcessBuff(Card& card, std::size_t buff_index);
  void ExpireBuff(Card& card, std::size_t buff_index);
  void ReviveAfterWait(Card& card);

  // ---- effects (for the function handlers)
  // ---------------------------------------------------------- A direct hit with its rolls; deals
  // the damage, its after-effects and triggers.
  void DirectHit(ActionContext& ctx, Card& target);
  // Damage without rolls (damage over time, counters, reflections); answers the part applied.
  std::int32_t DealDamage(Card* source, Card& target, std::int32_t amount,
                          eCardActionDamageFlag flags, std::uint8_t skill_index,
                          bool hide_number = false);
  // Heals target (answers the HP restored); Exhaust blocks it.
  std::int32_t Heal(Card* source, Card& target, std::int32_t amount, eFUNCTION_TYPE shown_function,
                    std::uint8_t skill_index);
  Buff* AddBuff(Card& target, const BuffRequest& request);
  void RemoveBuffAt(Card& target, std::size_t index, eRemoveType type);
  // Removes up to count (0 = all) of the newest non-lasting buffs that match.
  template <class Pred>
  int RemoveBuffsWhere(Card& target, int count, eRemoveType type, Pred pred);
  // The immunity roll of a debuff; on a resist the Immune action is added.
  bool ResistDebuff(const ActionContext& ctx, Card& target);
  // A timer buff's period: its skill fires as a dynamic skill of the holder.
  void FireTimerSkill(Card& holder, const Buff& buff);
  // The buff request of an action on a target, as the default handlers make it.
  BuffRequest RequestFor(const ActionContext& ctx, float duration) const;
  void Kill(Card& target, Card* killer, eBattleAllDeadType type);
  void Revive(Card& target, std::int32_t hp, std::uint8_t skill_index);
  void QueueTrigger(Card& card, eFUNCTION_TYPE trigger, Card* other);
  void EmitShield(Card& card, std::uint8_t skill_index);
  // One use of a counted buff of that function on the card: answers whether it was there.
  bool UseCountBuff(Card& card, eFUNCTION_TYPE function, std::uint8_t skill_index);

  // ---- targets
  // ------------------------------------------------------------------------------------ Enemies
  // the card may pick as a single target: while an eligible enemy taunts, only the taunting and
  // aimed ones.
  std::vector<Card*> EligibleEnemies(const Card& card) const;
  bool IsEligibleEnemy(const Card& card, const Card& target) const;
  std::vector<Card*> LivingAllies(const Card& card) const;
  // The attack target rule: the side's chain target while eligible, else the enemy with the lowest
  // HP (lowest index on ties).
  Card* AttackTarget(const Card& card) const;
  Card* LowestHpAlly(const Card& card) const;
  std::vector<Card*> SkillTargets(const Card& card, const SkillDesign& skill) const;

  const SkillFunction& Handler(eFUNCTION_TYPE function) const;
  Battle& battle() { return battle_; }

 private:
  struct Trigger {
    Card* card;
    eFUNCTION_TYPE trigger;
    Card* other;
  };

  bool GuardFailed(Card& card, eBattleActionType type, int skill_index, Card* target,
                   bool was_ready);
  void StartCommand(Card& card);
  bool ResolveSkill(Card& card, SkillBase& skill, Card* target, bool dynamic);
  void RunActions(Card& owner, const SkillBase* skill, const SkillDesign& design, Card* chosen,
                  bool normal_attack, bool dynamic, std::uint8_t skill_index,
                  std::vector<std::uint8_t>& hits, bool& critical);
  std::vector<Card*> ActionTargets(Card& owner, const SkillDesign& design,
                                   const SkillActionDesign& action, Card* chosen);
  bool CanAction(const SkillActionDesign& action, const SkillBase* skill, Card& owner,
                 Card& target);
  bool ConsumeMarkers(ActionContext& ctx, Card& target);
  void ApplyAction(ActionContext& ctx, Card& target);
  double ActionValue(const SkillActionDesign& action, const SkillBase* skill);
  void FireTriggers();
  void FireDynamic(Card& card, ActSkill& act, Card* other);
  void EndCommand(Card& card);
  Card* RedirectToSacrifice(const ActionContext& ctx, Card& target);
  void Counter(Card& attacker, Card& target);
  void AfterHit(ActionContext& ctx, Card& target, std::int32_t applied, bool critical,
                bool blocked);
  void ResetTurn(Card& card);
  // The side a skill's targets are on: the chosen target's, else the one its target type names.
  std::uint8_t TargetSide(const Card& owner, const SkillDesign& design, const Card* chosen) const;
  void EmitFireSkill(const Card& card, int skill_index, const Card* chosen,
                     const SkillDesign& design, const std::vector<std::uint8_t>& hits,
                     std::int32_t dynamic_idn);
  void SetChainTarget(const Card& card, Card* target);
  void SnapshotHP();
  void RaiseHPChanges();

  Battle& battle_;
  std::vector<std::unique_ptr<SkillFunction>> handlers_;
  std::unique_ptr<SkillFunction> generic_;
  std::deque<Trigger> triggers_;
  int dynamic_depth_ = 0;
  std::vector<const Card*> evaded_;  // targets that evaded a hit of the skill being resolved
  bool in_command_ = false;
  SkillDesign default_attack_;
  std::vector<Card*> chain_target_ =
      std::vector<Card*>(256, nullptr);  // per side, its last single target
  std::vector<std::pair<Card*, std::int32_t>> hp_before_;
};

template <class Pred>
int SkillResolver::RemoveBuffsWhere(Card& target, int count, eRemoveType type, Pred pred) {
  int removed = 0;
  for (std::size_t i = target.mBuffList.size(); i-- > 0;) {
    if (count > 0 && removed >= count) break;
    const Buff& b = target.mBuffList[i];
    if (b.IsLasting() || !pred(b)) continue;
    RemoveBuffAt(target, i, type);
    ++removed;
  }
  return removed;
}
