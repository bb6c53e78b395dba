#pragma once
// CardPieceInfo: one enchant step of "TBL_CardPiece": per card grade, the card pieces the step
// needs ("G{grade}_CardPiece"). Grades are probed from 1 up to the row's attribute count; the list
// is in ascending grade order.
#include <vector>

#include "kvl/data/InfoBase.h"

struct CardPiecePerGrade {
  int Enchant = 0;
  int Grade = 0;
  int CardPiece = 0;
};

class CardPieceInfo : public KVL::InfoBase {
 public:
  int Enchant = -1;  // a row without "Enchant" is step -1
  std::vector<CardPiecePerGrade> PieceGradeInfoList;

  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}

  const CardPiecePerGrade* GetPieceInfo(int grade) const;
};
