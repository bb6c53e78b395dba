#pragma once
// CardLevelExpInfoManager: the card level experience table "TBL_CardLevelExp" (server data,
// streaming, binary form), keyed by "Level". A row of level 0 or of a loaded level is skipped with
// a warning.
#include <string_view>

#include "data/CardLevelExpInfo.h"
#include "kvl/data/InfoManager.h"

class CardLevelExpInfoManager : public KVL::InfoManager<CardLevelExpInfo, CardLevelExpInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_CardLevelExp"; }

  // Null when the level or its record of the grade is missing.
  const CardLevelExpPerGrade* GetInfoByLevel(int level, int grade) const;
  // The first level in table order whose threshold for the grade is above exp; once exp reaches
  // every threshold, the grade's record on the highest level (null when that level lacks it).
  const CardLevelExpPerGrade* GetInfoByExp(int exp, int grade) const;
  // The gold to raise a card of the grade from curr_level to target_level: the level-ups' gold, the
  // current one in proportion to the experience still missing when calc_by_exp. -1 when a needed
  // record is missing.
  int CalcLevelUpByGold(int grade, int curr_level, int target_level, bool calc_by_exp,
                        int curr_exp) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
