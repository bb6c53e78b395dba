/*
 * Fills the skill table row by row and answers questions that span skills, leaving the walks over
 * links to SkillInfo itself. Both keys are checked before an entry is made, so a rejected row
 * leaves nothing behind. Tag texts come straight from the shared string table and need no loaded
 * skill.
 */
#include "data/SkillInfoManager.h"

#include "kvl/data/ClientStringData.h"
#include "kvl/data/Format.h"
#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void SkillInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  const std::string id = XMLUtil::ParseAttribute(row, "ID", "");
  if (idn == 0 || id.empty()) {
    KVL::Log::WriteWarning("SkillInfo invalid IDN:{0} ID:{1}", idn, id);
    return;
  }
  if (ContainsIntKey(idn)) {
    KVL::Log::WriteWarning("SkillInfo already exist IDN:{0} ID:{1}", idn, id);
    return;
  }
  NewInfo(idn, id).Load(row);
}

std::vector<const SkillInfo*> SkillInfoManager::GetHasStateSkills(eCARD_STATE_TYPE state,
                                                                  bool in_condition) const {
  std::vector<const SkillInfo*> skills;
  for (const SkillInfo& info : m_Infos) {
    // Points at the entry inside the table, so the result is good only while the table stays
    // loaded.
    if (info.ContainStateFunction(state, in_condition)) skills.push_back(&info);
  }
  return skills;
}

bool SkillInfoManager::ExistChain(const SkillInfo* skill) {
  if (skill == nullptr) return false;
  std::vector<eFUNCTION_TYPE> functions;
  std::vector<eCARD_STATE_TYPE> states;
  // With exist_only set each walk stops at its first find; the second runs only when the first
  // finds nothing.
  return skill->FindInvokeStateFunctions(functions, true) ||
         skill->FindTriggerStateFunctions(states, true);
}

std::string SkillInfoManager::GetTagDescription(std::string_view tag) {
  const std::string key = KVL::Format("TBL_Skill_TagDesc_{0}", tag);
  const KVL::ClientStringData& strings = KVL::ClientStringData::Instance();
  return strings.Contains(key) ? strings.GetString(key) : std::string();
}

bool SkillInfoManager::HasTagDescription(std::string_view tag) {
  return KVL::ClientStringData::Instance().Contains(KVL::Format("TBL_Skill_TagDesc_{0}", tag));
}

void SkillInfoManager::ResetDescriptions() const {
  for (const SkillInfo& info : m_Infos) info.ResetDescription();
}
