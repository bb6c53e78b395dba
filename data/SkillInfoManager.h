#pragma once
// SkillInfoManager: the skill table "TBL_Skill" (server data, streaming, binary form), keyed by
// "IDN" and "ID". A row without either key, or of a loaded IDN, is skipped with a warning.
#include <string>
#include <string_view>
#include <vector>

#include "data/SkillInfo.h"
#include "kvl/data/InfoManager.h"

class SkillInfoManager : public KVL::InfoManager<SkillInfo, SkillInfoManager> {
 public:
  static constexpr int NORMAL_ATTACK_IDN = 1;
  static constexpr std::string_view NORMAL_ATTACK_ID = "NormalAttack";

  std::string_view DATA_ID() const override { return "TBL_Skill"; }

  // The skills whose ContainStateFunction holds, in table order.
  std::vector<const SkillInfo*> GetHasStateSkills(eCARD_STATE_TYPE state, bool in_condition) const;
  // Whether the skill, or a skill it links to, puts a lasting or marking state or is triggered by
  // one.
  static bool ExistChain(const SkillInfo* skill);
  // The text of "TBL_Skill_TagDesc_{tag}"; empty when the string table lacks it.
  static std::string GetTagDescription(std::string_view tag);
  static bool HasTagDescription(std::string_view tag);
  // Forgets every skill's cached description (after a change of language).
  void ResetDescriptions() const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
