/*
 * Keeps the steps of one stage and works out which of them a difficulty uses. Rows enter through
 * Append, and the look-ups turn a difficulty into a step number first. Two rules then apply:
 * GetStepMax gives 0 when the stage has too few steps or the difficulty has no step, while
 * StepLimit ignores the step count and falls back to 1. Monster counts follow the first; monster
 * lists and the boss follow the second.
 */
#include "data/DungeonStageInfo.h"

#include "data/PlayerTablePort.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

DungeonStageInfo::DungeonStageInfo(int stage, const KVL::XmlSelector& node)
    : Stage(stage), UseSP(XMLUtil::ParseAttribute<int>(node, "UseSP", 0)) {
  Append(node);
}

void DungeonStageInfo::Append(const KVL::XmlSelector& node) {
  // A missing "Step" reads as 0 and adds nothing. Repeated numbers are not filtered out here;
  // GetStepInfo settles them by taking the first.
  if (XMLUtil::ParseAttribute<int>(node, "Step", 0) > 0) DungeonStepList.emplace_back(node);
}

// The pointer goes into the step vector, so a later Append can invalidate it.
const DungeonStepInfo* DungeonStageInfo::GetStepInfo(int step) const {
  for (const DungeonStepInfo& info : DungeonStepList) {
    if (info.Step == step) return &info;
  }
  return nullptr;
}

const DungeonStepInfo* DungeonStageInfo::GetStepInfo(eDUNGEON_DIFFICULTY difficulty) const {
  // Other difficulties give 0, which matches nothing because rows with step 0 are never stored.
  return GetStepInfo(ConverDifficulty2Step(difficulty));
}

int DungeonStageInfo::ConverDifficulty2Step(eDUNGEON_DIFFICULTY difficulty) {
  switch (difficulty) {
    case eDUNGEON_DIFFICULTY::Normal:
      return 1;
    case eDUNGEON_DIFFICULTY::Hard:
      return 2;
    case eDUNGEON_DIFFICULTY::VeryHard:
      return 3;
    default:
      return 0;
  }
}

int DungeonStageInfo::GetStepMax(eDUNGEON_DIFFICULTY difficulty) const {
  const int step = ConverDifficulty2Step(difficulty);
  // Compares how many steps are stored, not their numbers. Two steps give 1 for Normal, 2 for Hard
  // and 0 for VeryHard.
  return step > 0 && static_cast<int>(DungeonStepList.size()) >= step ? step : 0;
}

int DungeonStageInfo::StepLimit(eDUNGEON_DIFFICULTY difficulty) {
  const int step = ConverDifficulty2Step(difficulty);
  return step > 0 ? step : 1;
}

std::vector<CS_MonsterCardData> DungeonStageInfo::GetMonsterList(
    eDUNGEON_DIFFICULTY difficulty) const {
  std::vector<CS_MonsterCardData> list;
  for (const DungeonStepInfo& step : DungeonStepList) {
    // Filters by step number, not by position, so the result keeps row order even when the steps
    // are not sorted. Each step appends to the same list.
    if (step.Step <= StepLimit(difficulty)) step.GetMonsterList(list);
  }
  return list;
}

std::vector<const DungeonMonsterInfo*> DungeonStageInfo::GetMonsterDataList(
    eDUNGEON_DIFFICULTY difficulty) const {
  std::vector<const DungeonMonsterInfo*> list;
  for (const DungeonStepInfo& step : DungeonStepList) {
    if (step.Step <= StepLimit(difficulty)) step.GetMonsterDataList(list);
  }
  return list;
}

std::vector<std::string> DungeonStageInfo::GetMonsterIDList(eDUNGEON_DIFFICULTY difficulty) const {
  std::vector<std::string> list;
  for (const DungeonStepInfo& step : DungeonStepList) {
    // The steps share one list, which lets an id already added by an earlier step be left out.
    if (step.Step <= StepLimit(difficulty)) step.GetMonsterIDList(list);
  }
  return list;
}

std::vector<std::string> DungeonStageInfo::GetMonsterIDList() const {
  std::vector<std::string> list;
  for (const DungeonStepInfo& step : DungeonStepList) step.GetMonsterIDList(list);
  return list;
}

int DungeonStageInfo::GetMonsterCount(eDUNGEON_DIFFICULTY current_difficulty) const {
  // When this is 0 no step passes the test below, as stored steps are numbered from 1, and the
  // count is 0.
  const int max = GetStepMax(current_difficulty);
  int count = 0;
  for (const DungeonStepInfo& step : DungeonStepList) {
    if (step.Step <= max) count += step.GetMonsterCount();
  }
  return count;
}

const DungeonMonsterInfo* DungeonStageInfo::GetBossMonster(eDUNGEON_DIFFICULTY difficulty) const {
  // Looks at the difficulty's own step alone: a Hard stage without step 2 has no boss, even if
  // step 1 has monsters.
  const DungeonStepInfo* step = GetStepInfo(StepLimit(difficulty));
  if (step == nullptr || step->MonsterList.empty()) return nullptr;
  const size_t count = step->MonsterList.size();
  // Five monsters give index 2, four also 2, three give 1; two or one give 0.
  return &step->MonsterList[count > 2 ? count / 2 : 0];
}

std::string DungeonStageInfo::DebugInfo() const {
  std::string text = KVL::Format("=> StageInfo Stage:{0} UseSP:{1}\n", Stage, UseSP);
  for (const DungeonStepInfo& step : DungeonStepList) text += step.DebugInfo();
  return text;
}

int DungeonStageInfo::GetUseSP(eGameBuffType buff_type, eDUNGEON_DIFFICULTY difficulty) const {
  const PlayerTablePort& player = PlayerTablePort::Get();
  // The player's cost for this stage and difficulty is worked out first, and the buff applies to
  // that result, including any surcharge for the difficulty.
  return player.CalcBuffValue(buff_type, player.DungeonStageUseSP(*this, difficulty));
}
