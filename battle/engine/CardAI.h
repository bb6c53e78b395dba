#pragma once
// CardAI: the command a card gives by itself. It draws nothing; the battle page picks one of the
// targets it answers with the battle's generator.
//
// 1. Candidates: active skills in list order that are off cool-down, not silenced, and have an
//    eligible target; AI_HP gates the owner's HP (secret flag AISkillOwnerHPUnder) or else the
//    targets' HP. A player's card follows its auto-skill attributes when its record has them
//    (NormalAttack: attack only; one AutoActiveSkill bit: that skill only).
// 2. A pending auto-first-skill takes skill 0 when it is a candidate.
// 3. AISkillOrdered rotates through the candidates after the last skill used; otherwise the first.
// 4. Without a skill: Attack at the attack-target rule's enemy. With no target at all the card's
//    turn passes (its gauge resets) so that the battle cannot stall.
#include <vector>

#include "net/messages/Enums.h"

class Battle;
class Card;
class SkillBase;

class CardAI {
 public:
  static eCOMMAND_TYPE FindFire(Battle& battle, Card& card, SkillBase*& skill,
                                std::vector<Card*>& targets);
  // The active skill that the auto-skill attribute bits name (0, 1 or 2), or -1.
  static int AutoSkillActiveIndex(eCARD_ATTRIBUTE_FLAG flags);
};
