/*
 * Builds the battle steps of a dungeon from one XML row each and answers look-ups on the monsters
 * found there. The step constructor reads the plain attributes, then probes for numbered monster
 * ids; each hit creates a monster entry that reads its own level, enchant values and added skills
 * from the same row. The list methods walk MonsterList in index order and append to the caller's
 * vector without clearing it.
 */
#include "data/DungeonStepInfo.h"

#include <algorithm>

#include "data/MonsterCard.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

DungeonMonsterInfo::DungeonMonsterInfo(int index, std::string id, const KVL::XmlSelector& node)
    : MobIndex(index),
      MobID(std::move(id)),
      MobLv(XMLUtil::ParseAttribute<int>(node, MonsterAttribute::MobLv(index), 0)),
      MobEnchant(XMLUtil::ParseAttribute<int>(node, MonsterAttribute::MobEnchant(index), 0)),
      MobEnchantPlus(
          XMLUtil::ParseAttribute<int>(node, MonsterAttribute::MobEnchantPlus(index), 0)) {
  // Runs in the body, when both optional lists already exist as members and are still absent by
  // default.
  ReadAddedSkills(node, index, MobAddPassiveSkillList, MobAddActiveSkillList);
}

std::string DungeonMonsterInfo::DebugInfo() const {
  // A list that is absent prints as 0.
  return KVL::Format("Idx:{0} ID:{1} Lv:{2} Enchant:{3} EnchantPlus:{4} PSkill:{5} ASkill:{6}",
                     MobIndex, MobID, MobLv, MobEnchant, MobEnchantPlus,
                     MobAddPassiveSkillList ? MobAddPassiveSkillList->size() : 0,
                     MobAddActiveSkillList ? MobAddActiveSkillList->size() : 0);
}

DungeonStepInfo::DungeonStepInfo(const KVL::XmlSelector& node)
    : Step(XMLUtil::ParseAttribute<int>(node, "Step", 0)),
      BGImage(XMLUtil::ParseAttribute(node, "BGImage", "")),
      BGBoard(XMLUtil::ParseAttribute(node, "BGBoard", "")),
      BGEffect(XMLUtil::ParseAttribute(node, "BGEffect", "")),
      UseSP(XMLUtil::ParseAttribute<int>(node, "UseSP", 0)),
      ReqPower(XMLUtil::ParseAttribute<int>(node, "ReqPower", 0)),
      Scene(XMLUtil::ParseAttribute<int>(node, "Scene", 0)),
      BattleBeginScene(XMLUtil::ParseAttribute<int>(node, "BattleBeginScene", 0)),
      BattleWinScene(XMLUtil::ParseAttribute<int>(node, "BattleWinScene", 0)),
      BattleLoseScene(XMLUtil::ParseAttribute<int>(node, "BattleLoseScene", 0)),
      ExpRatio(XMLUtil::ParseAttribute<float>(node, "ExpRatio", 1.0f)) {
  const int attributes = node.AttributeCount();
  for (int n = 1; n <= attributes; ++n) {
    // A gap in the numbering is passed over and does not end the search. MobID_1 and MobID_3 on a
    // row of ten attributes give two entries with MobIndex 1 and 3, so MobIndex is not a position
    // in MonsterList.
    if (std::string id = XMLUtil::ParseAttribute(node, MonsterAttribute::MobID(n), ""); !id.empty())
      MonsterList.emplace_back(n, std::move(id), node);
  }
}

const DungeonMonsterInfo* DungeonStepInfo::GetMonster(int idx, std::string_view mob_id) const {
  for (const DungeonMonsterInfo& monster : MonsterList) {
    if (monster.MobIndex == idx && monster.MobID == mob_id) return &monster;
  }
  return nullptr;
}

void DungeonStepInfo::GetMonsterList(std::vector<CS_MonsterCardData>& list) const {
  for (const DungeonMonsterInfo& monster : MonsterList) {
    CS_MonsterCardData card;
    // A card the fill refuses is left out, so positions in the output need not match those in
    // MonsterList.
    if (FillMonsterCard(card, monster.MobID, monster.MobLv, monster.MobEnchant,
                        monster.MobEnchantPlus, Step, true)) {
      list.push_back(std::move(card));
    }
  }
}

// The pointers lead into MonsterList itself and hold only while this step lives and its list is
// unchanged.
void DungeonStepInfo::GetMonsterDataList(std::vector<const DungeonMonsterInfo*>& list) const {
  for (const DungeonMonsterInfo& monster : MonsterList) list.push_back(&monster);
}

void DungeonStepInfo::GetMonsterIDList(std::vector<std::string>& list) const {
  for (const DungeonMonsterInfo& monster : MonsterList) {
    // The search also covers ids the caller already had, so one list can be passed through several
    // steps to gather distinct ids.
    if (std::find(list.begin(), list.end(), monster.MobID) == list.end())
      list.push_back(monster.MobID);
  }
}

std::string DungeonStepInfo::DebugInfo() const {
  std::string text = KVL::Format("=> Step Info : {0}\n", Step);
  for (const DungeonMonsterInfo& monster : MonsterList) text += monster.DebugInfo() + "\n";
  return text;
}
