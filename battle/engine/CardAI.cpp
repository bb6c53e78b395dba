#include "battle/engine/CardAI.h"

#include <algorithm>

#include "battle/engine/Battle.h"
#include "battle/engine/SkillResolver.h"
#include "net/messages/EnumInfo.h"

int CardAI::AutoSkillActiveIndex(eCARD_ATTRIBUTE_FLAG flags) {
  const eCARD_ATTRIBUTE_FLAG bits[] = {eCARD_ATTRIBUTE_FLAG::AutoActiveSkill_1,
                                       eCARD_ATTRIBUTE_FLAG::AutoActiveSkill_2,
                                       eCARD_ATTRIBUTE_FLAG::AutoActiveSkill_3};
  for (int i = 0; i < 3; ++i) {
    if (HasAnyFlag(flags, bits[i])) return i;
  }
  return -1;
}

eCOMMAND_TYPE CardAI::FindFire(Battle& battle, Card& card, SkillBase*& skill,
                               std::vector<Card*>& targets) {
  skill = nullptr;
  targets.clear();
  SkillResolver& resolver = battle.Resolver();
  bool attack_only = false;
  int only_skill = -1;
  if (card.IsManualCardType() && card.mAttribute) {
    attack_only = HasAnyFlag(*card.mAttribute, eCARD_ATTRIBUTE_FLAG::NormalAttack);
    only_skill = AutoSkillActiveIndex(*card.mAttribute);
  }
  struct Candidate {
    ActiveSkillBase* skill;
    std::vector<Card*> targets;
  };
  std::vector<Candidate> candidates;
  const bool silenced = card.FunctionSum(eFUNCTION_TYPE::Silence) > 0;
  const bool owner_gate = card.IsContainSecretValue(eCardSecretValueFlag::AISkillOwnerHPUnder);
  if (!attack_only && !silenced) {
    for (auto& active : card.mActiveSkillList) {
      if (!active->IsReady()) continue;
      if (only_skill >= 0 && active->mIndex != only_skill) continue;
      const float ai_hp = active->mDesign->ai_hp;
      if (owner_gate && card.HPPercent() > ai_hp) continue;
      std::vector<Card*> eligible = resolver.SkillTargets(card, *active->mDesign);
      if (!owner_gate && !active->TargetsDeadAllies()) {
        std::erase_if(eligible, [&](const Card* c) { return c->HPPercent() > ai_hp; });
      }
      if (eligible.empty()) continue;
      candidates.push_back({active.get(), std::move(eligible)});
    }
  }
  const Candidate* pick = nullptr;
  if (!candidates.empty()) {
    if (card.mAutoFirstSkillPending) {
      for (const Candidate& c : candidates) {
        if (c.skill->mIndex == 0) pick = &c;
      }
    }
    if (pick == nullptr && card.IsContainSecretValue(eCardSecretValueFlag::AISkillOrdered)) {
      for (const Candidate& c : candidates) {
        if (c.skill->mIndex > card.mLastUsedSkillIndex) {
          pick = &c;
          break;
        }
      }
    }
    if (pick == nullptr) pick = &candidates.front();
    skill = pick->skill;
    targets = pick->targets;
    return eCOMMAND_TYPE::Skill;
  }
  if (Card* target = resolver.AttackTarget(card)) {
    targets.push_back(target);
  } else {
    card.ResetActiveTime();
  }
  return eCOMMAND_TYPE::Attack;
}
