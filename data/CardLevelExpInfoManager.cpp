/*
 * Loads the level rows and answers three questions: the record of a level, the level an amount of
 * experience falls in, and the gold to reach a higher level. The search by experience depends on
 * table order, as it stops at the first match. The gold sums do not, since they add up every level
 * in the range.
 */
#include "data/CardLevelExpInfoManager.h"

#include <cmath>
#include <cstdint>

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

void CardLevelExpInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int level = KVL::XMLUtil::ParseAttribute<int>(row, "Level", 0);
  if (level == 0 || ContainsIntKey(level)) {
    KVL::Log::WriteWarning("CardLevelExpInfo invalid or already exists Level:{0}", level);
    return;
  }
  NewInfo(level, "").Load(row);
}

const CardLevelExpPerGrade* CardLevelExpInfoManager::GetInfoByLevel(int level, int grade) const {
  const CardLevelExpInfo* info = GetInfoByIntKey(level);
  return info != nullptr ? info->GetCardExp(grade) : nullptr;
}

const CardLevelExpPerGrade* CardLevelExpInfoManager::GetInfoByExp(int exp, int grade) const {
  const CardLevelExpInfo* top = nullptr;
  for (const CardLevelExpInfo& info : m_Infos) {
    // The comparison is strict: with thresholds 100 and 250, an experience of 100 already returns
    // level 2.
    if (const CardLevelExpPerGrade* record = info.GetCardExp(grade);
        record != nullptr && record->Exp > exp) {
      return record;
    }
    // Rows need not be sorted, so the highest level is tracked by its number, even when it lacks
    // the grade.
    if (top == nullptr || info.Level > top->Level) top = &info;
  }
  return top != nullptr ? top->GetCardExp(grade) : nullptr;
}

int CardLevelExpInfoManager::CalcLevelUpByGold(int grade, int curr_level, int target_level,
                                               bool calc_by_exp, int curr_exp) const {
  // Sums wrap at 32 bits like the table's own integers.
  int64_t gold = 0;
  const CardLevelExpPerGrade* current = GetInfoByLevel(curr_level, grade);
  if (!calc_by_exp) {
    // Reaching the target takes no gold of the target level itself, so the last record needed is
    // the one before it.
    if (current == nullptr || GetInfoByLevel(target_level - 1, grade) == nullptr) return -1;
    for (const CardLevelExpInfo& info : m_Infos) {
      if (info.Level >= curr_level && info.Level < target_level) gold += info.GetGoldUp(grade);
    }
    return static_cast<int32_t>(gold);
  }
  if (current == nullptr) return -1;
  const CardLevelExpPerGrade* previous = GetInfoByLevel(curr_level - 1, grade);
  // Thresholds are running totals, so the level's own width is the difference to the previous one,
  // or to 0 without one. 64 bits keep the subtraction from overflowing.
  const int64_t span = int64_t{current->Exp} - (previous != nullptr ? previous->Exp : 0);
  // Thresholds that do not rise leave no experience to buy within the level.
  if (span > 0) {
    // With thresholds 100 and 250, 70 gold and 205 experience, this is 70 / 150 * 45 = 21.
    const float part = static_cast<float>(current->GoldUp) / static_cast<float>(span) *
                       static_cast<float>(int64_t{current->Exp} - curr_exp);
    const float rounded = std::nearbyint(part);  // halves to the even neighbour
    if (std::isfinite(rounded) && std::fabs(rounded) < 2147483648.0f)
      gold += static_cast<int64_t>(rounded);
  }
  // Starts above the current level, whose part was dealt with before the loop.
  for (const CardLevelExpInfo& info : m_Infos) {
    if (info.Level > curr_level && info.Level < target_level) gold += info.GetGoldUp(grade);
  }
  return static_cast<int32_t>(gold);
}
