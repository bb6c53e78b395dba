#pragma once
// SkillBase: one skill of a battle card: the row it plays, where it came from (the card itself, an
// equipment, an equipment set, or added by the battle) and its index on the card. Indexes tell the
// kinds apart: 0.. active skills, 50.. use items of the deck, 100.. passives, 200.. skills the
// battle fires by itself (timers and linked skills).
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/engine/SkillDesign.h"
#include "battle/vocab/SkillAdditionLinkData.h"
#include "net/messages/Enums.h"

class Card;

class SkillBase {
 public:
  using eSkillFromType = ::eSkillFromType;

  SkillBase(const SkillDesign& design, int index, eSkillFromType from)
      : mDesign(&design), m_SkillFromType(from), mIndex(index) {}
  virtual ~SkillBase() = default;

  const SkillDesign* mDesign;
  eSkillFromType m_SkillFromType;
  int mIndex;
  // Equipment skills: the equipment, its instance and the skill slot, and the values the server
  // fixed for the skill's actions.
  std::int32_t mEquipmentIdn = 0;
  std::int32_t mExpandIdn = 0;
  int mSlotIndex = -1;
  std::optional<SkillAdditionLinkData> mAdditionLink;

  std::int32_t Idn() const { return mDesign->idn; }
  // Whether the skill may pick this card as its target when its owner uses it: a skill whose first
  // action (by priority) is a resurrection targets dead allies only; any other skill targets
  // living, unfrozen cards of the side its target type names.
  bool CanTargeting(const Card& owner, const Card& target) const;
  bool TargetsDeadAllies() const;
  // The listed functions that some action of the skill has, in list order; none when none.
  std::optional<std::vector<eFUNCTION_TYPE>> HasFunctionList(
      const std::vector<eFUNCTION_TYPE>& functions) const;
  // The values of the skill's actions of that function, in action order; none when none.
  std::optional<std::vector<float>> HasFunctionValueList(eFUNCTION_TYPE function) const;

  static constexpr int kUseItemIndexBase = 50;
  static constexpr int kPassiveIndexBase = 100;
  static constexpr int kDynamicIndexBase = 200;
  static bool IsDynamicSkillIndex(int index) { return index >= kDynamicIndexBase; }
  static bool IsUseItemSkillIndex(int index) {
    return index >= kUseItemIndexBase && index < kPassiveIndexBase;
  }
};
