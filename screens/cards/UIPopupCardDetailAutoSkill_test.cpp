/*
 * Checks UIPopupCardDetailAutoSkill::Choose over a table of single taps, each row giving the flags
 * before the tap, the tapped skill number and the flags expected after it. Choose is static and
 * works on the values it is given, so no panel, popup or card is built.
 */
#include "screens/cards/UIPopupCardDetailAutoSkill.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/SkillInfoManager.h"

namespace {

using Flag = eCARD_ATTRIBUTE_FLAG;

// Candidates: skills 11, 12, 13, 14, then the normal attack.
TEST(CardDetailAutoSkill, ATapChoosesItsPositionAndASecondTapOrTheNormalAttackClears) {
  SkillInfo skills[5];
  std::vector<const SkillInfo*> candidates;
  // Choose goes by the position in the list: 11 belongs to AutoActiveSkill_1 and 13 to
  // AutoActiveSkill_3, while 14 has no flag. The list points into the array, which must therefore
  // outlive it.
  for (int i = 0; i < 4; ++i) {
    skills[i].IDN = 11 + i;
    candidates.push_back(&skills[i]);
  }
  skills[4].IDN = SkillInfoManager::NORMAL_ATTACK_IDN;
  candidates.push_back(&skills[4]);
  const Flag locked = Flag::Locked;
  struct Case {
    const char* name;
    Flag before;
    int32_t tap;
    Flag after;
  };
  const Case cases[] = {
      {"first skill", locked, 11, locked | Flag::AutoActiveSkill_1},
      {"another skill moves the choice", locked | Flag::AutoActiveSkill_1, 13,
       locked | Flag::AutoActiveSkill_3},
      {"the chosen one again clears it", locked | Flag::AutoActiveSkill_2, 12, locked},
      {"a fourth position cannot be chosen", Flag::AutoActiveSkill_1, 14, Flag::None},
      {"the normal attack replaces a skill", Flag::AutoActiveSkill_1,
       SkillInfoManager::NORMAL_ATTACK_IDN, Flag::NormalAttack},
      {"the normal attack again clears it", Flag::NormalAttack, SkillInfoManager::NORMAL_ATTACK_IDN,
       Flag::None},
      {"a skill replaces the normal attack", Flag::NormalAttack, 12, Flag::AutoActiveSkill_2},
      {"an unknown skill only clears", Flag::AutoActiveSkill_2, 99, Flag::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UIPopupCardDetailAutoSkill::Choose(c.before, candidates, c.tap), c.after);
  }
}

}  // namespace
