#pragma once
// CardLevelExpInfo: one card level of "TBL_CardLevelExp": per card grade, the experience at which
// the level ends and the gold of a level-up from it ("G{grade}_Exp", "G{grade}_GoldUp"). A grade
// has a record only when its "_Exp" is on the row; grades are probed from 1 up to the row's
// attribute count, so a grade above that count is never read.
#include <map>

#include "kvl/data/InfoBase.h"

struct CardLevelExpPerGrade {
  int Level = 0;
  int Grade = 0;
  int Exp = 0;
  int GoldUp = 0;

  CardLevelExpPerGrade() = default;
  CardLevelExpPerGrade(int level, int grade, const KVL::XmlSelector& node);
};

class CardLevelExpInfo : public KVL::InfoBase {
 public:
  int Level = 0;
  std::map<int, CardLevelExpPerGrade> PerGrade;

  bool IsValid() const override { return Level > 0; }
  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}

  const CardLevelExpPerGrade* GetCardExp(int grade) const;
  // 0 without a record of the grade.
  int GetGoldUp(int grade) const;
};
