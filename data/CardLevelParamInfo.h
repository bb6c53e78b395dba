#pragma once
// CardLevelParamInfo: one card level of "TBL_CardLevelParam": per card grade, the base hit points,
// attack and defence ("G{grade}S_MaxHP", "G{grade}S_AP", "G{grade}S_DP"), which the card ability
// formula scales by the card type. A grade has a record when its "S_MaxHP" is on the row; grades
// are probed from 1 up to the row's attribute count.
#include <map>
#include <vector>

#include "kvl/data/InfoBase.h"

struct CardLevelParamPerGrade {
  int Grade = 0;
  int MaxHP = 0;
  int AP = 0;
  int DP = 0;

  CardLevelParamPerGrade() = default;
  CardLevelParamPerGrade(int grade, const KVL::XmlSelector& node);
};

class CardLevelParamInfo : public KVL::InfoBase {
 public:
  int Level = 0;
  std::map<int, CardLevelParamPerGrade> PerGrade;

  bool IsValid() const override { return Level > 0; }
  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}

  // The records in the order the grades were read.
  std::vector<CardLevelParamPerGrade> LevelParamPerGradeList() const;
  const CardLevelParamPerGrade* GetLevelParam(int grade) const;
};
