#pragma once
// FunctionTraits: one row per skill function, with everything other code asks about a function
// without running it: its value type, the card state it puts on a card, how a lasting action of it
// runs, and the families it belongs to. Every "is this function one of ..." question is a look-up
// in this table, never a range of enumeration values.
//
//   const FunctionTraits& t = FunctionTraits::Of(eFUNCTION_TYPE::Stun);
//   t.state == eCARD_STATE_TYPE::Stun; t.Has(FunctionTraits::kCrowdControl) == true
//
// A value without a row (a function a newer server names) gets the generic row: a percent-valued
// stat with no state, no family and Continue when it lasts.
#include <cstdint>
#include <span>

#include "net/messages/Enums.h"

struct FunctionTraits {
  enum Flag : std::uint32_t {
    kActSkill =
        1u << 0,        // a passive's trigger: the action's value is the number of a skill to fire
    kMarker = 1u << 1,  // stacks of a marker, consumed by a State condition
    kCountBuff = 1u << 2,     // a count of forced outcomes (EvadeChance ... DamageImmuneChance)
    kRemove = 1u << 3,        // takes buffs off its target
    kCrowdControl = 1u << 4,  // resisted by ImmuneCC as well as by its own immunity
    kDamage = 1u << 5,        // deals damage: a hit when direct, damage over time when it ticks
    kHeal = 1u << 6,          // restores HP: a heal when direct, healing over time when it ticks
    kImmunity = 1u << 7,      // a chance to resist debuffs
    kShield = 1u << 8,        // a shield buff that absorbs damage
    kStat = 1u << 9,          // a stat: a negative value of it on a debuff weakens (ImmuneWeaken)
  };

  eFUNCTION_TYPE function;
  eFUNCTION_VALUE_TYPE value_type;
  eCARD_STATE_TYPE state;
  // How an action of the function that lasts runs (Tick or Continue).
  eSKILL_ACTION_TYPE duration_action;
  std::uint32_t flags;
  // For an immunity, the function it resists; for a remove function, the function it removes.
  // None for the family-wide ones (ImmuneCC, ImmuneAll, ImmuneWeaken, ImmuneDotDamage, RemoveBuff,
  // RemoveDeBuff, RemoveDotDamage).
  eFUNCTION_TYPE subject;

  bool Has(std::uint32_t flag) const { return (flags & flag) != 0; }

  static const FunctionTraits& Of(eFUNCTION_TYPE function);
  // Every row with a known function, in value order.
  static std::span<const FunctionTraits> All();
};
