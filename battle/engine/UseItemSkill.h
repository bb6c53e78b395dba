#pragma once
// UseItemSkill: a use item of the player's bag as a skill of the deck. Its index is 50 + the bag
// position; the count goes down by one per use, and its cool-down runs at normal speed.
#include <cstdint>

#include "battle/engine/ActiveSkillBase.h"

class UseItemSkill : public ActiveSkillBase {
 public:
  UseItemSkill(const SkillDesign& design, int index, std::int32_t item_idn, std::int32_t count)
      : ActiveSkillBase(design, index, eSkillFromType::Added),
        mUseItemIdn(item_idn),
        mCount(count) {}

  std::int32_t mUseItemIdn;
  std::int32_t mCount;

  bool CanUse() const { return mCount > 0 && mCoolRemain == 0; }
};
