#pragma once
// DungeonStepInfo: one battle step of a dungeon stage (step 1 is Normal, 2 Hard, 3 VeryHard), with
// its backgrounds, scenes, cost and monsters. Monsters are "MobID_{n}" with "MobLv_{n}",
// "MobEnchant_{n}" and "MobEnchantPlus_{n}", probed up to the row's attribute count; a monster's
// added skills are "MobAddPSkill{k}_{n}" and "MobAddASkill{k}_{n}", probed up to one less than that
// count.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/data/XmlSelector.h"
#include "net/messages/CS_MonsterCardData.h"

struct DungeonMonsterInfo {
  int MobIndex = 0;
  std::string MobID;  // a card id of the card table
  int MobLv = 0;
  int MobEnchant = 0;
  int MobEnchantPlus = 0;
  std::optional<std::vector<std::string>> MobAddPassiveSkillList;  // absent when none
  std::optional<std::vector<std::string>> MobAddActiveSkillList;

  DungeonMonsterInfo() = default;
  DungeonMonsterInfo(int index, std::string id, const KVL::XmlSelector& node);
  std::string DebugInfo() const;
};

class DungeonStepInfo {
 public:
  int Step = 0;
  std::string BGImage;
  std::string BGBoard;
  std::string BGEffect;
  int UseSP = 0;
  int ReqPower = 0;
  int Scene = 0;
  int BattleBeginScene = 0;
  int BattleWinScene = 0;
  int BattleLoseScene = 0;
  float ExpRatio = 1;
  std::vector<DungeonMonsterInfo> MonsterList;

  explicit DungeonStepInfo(const KVL::XmlSelector& node);

  // The first monster of that index and exactly that id; null when none.
  const DungeonMonsterInfo* GetMonster(int idx, std::string_view mob_id) const;
  int GetMonsterCount() const { return static_cast<int>(MonsterList.size()); }
  // Append the step's monsters: as records (those the card table knows), as entries, or as ids not
  // yet in the list.
  void GetMonsterList(std::vector<CS_MonsterCardData>& list) const;
  void GetMonsterDataList(std::vector<const DungeonMonsterInfo*>& list) const;
  void GetMonsterIDList(std::vector<std::string>& list) const;
  std::string DebugInfo() const;
};
