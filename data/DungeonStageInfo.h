#pragma once
// DungeonStageInfo: one stage of a dungeon with its steps in row order. A difficulty fights the
// steps up to its own: Normal step 1, Hard steps 1 and 2, VeryHard steps 1 to 3. The stage's
// stamina cost is the UseSP of the row that made it.
#include <string>
#include <vector>

#include "data/DungeonStepInfo.h"
#include "kvl/data/XmlSelector.h"
#include "net/messages/CS_MonsterCardData.h"
#include "net/messages/Enums.h"

class DungeonStageInfo {
 public:
  int Stage = 0;
  int UseSP = 0;
  std::vector<DungeonStepInfo> DungeonStepList;

  // The stage from its first row, with that row's step when its "Step" is above 0.
  DungeonStageInfo(int stage, const KVL::XmlSelector& node);
  // A further row: one more step when its "Step" is above 0 (a repeated number too).
  void Append(const KVL::XmlSelector& node);

  // The first step of that number; null when none.
  const DungeonStepInfo* GetStepInfo(int step) const;
  // The difficulty's step; null for other difficulties (Max, None).
  const DungeonStepInfo* GetStepInfo(eDUNGEON_DIFFICULTY difficulty) const;
  // 1, 2 or 3 for Normal, Hard and VeryHard; 0 otherwise.
  static int ConverDifficulty2Step(eDUNGEON_DIFFICULTY difficulty);
  // The difficulty's step number when the stage has at least that many steps, else 0.
  int GetStepMax(eDUNGEON_DIFFICULTY difficulty) const;
  // Over the steps whose number is at most the difficulty's (1 for any other difficulty), in step
  // and monster order.
  std::vector<CS_MonsterCardData> GetMonsterList(eDUNGEON_DIFFICULTY difficulty) const;
  std::vector<const DungeonMonsterInfo*> GetMonsterDataList(eDUNGEON_DIFFICULTY difficulty) const;
  std::vector<std::string> GetMonsterIDList(eDUNGEON_DIFFICULTY difficulty) const;
  // Every step's distinct monster ids, in order of first appearance.
  std::vector<std::string> GetMonsterIDList() const;
  // The monsters of the steps whose number is at most GetStepMax(current_difficulty).
  int GetMonsterCount(eDUNGEON_DIFFICULTY current_difficulty) const;
  // The middle monster of the difficulty's step (index count / 2 with more than two, else the
  // first); null without one.
  const DungeonMonsterInfo* GetBossMonster(eDUNGEON_DIFFICULTY difficulty) const;
  // The stamina the stage costs the player at that difficulty after the game buff of buff_type.
  int GetUseSP(eGameBuffType buff_type, eDUNGEON_DIFFICULTY difficulty) const;
  std::string DebugInfo() const;

 private:
  // Steps fought up to this number for a monster list.
  static int StepLimit(eDUNGEON_DIFFICULTY difficulty);
};
