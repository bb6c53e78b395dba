#pragma once
// CardPieceInfoManager: the card piece table "TBL_CardPiece" (server data, streaming, binary
// form), keyed by "Enchant" (step 0 and -1 are ordinary keys). A repeated step ends the load with
// an error; the table keeps what it had before the file.
#include <string_view>

#include "data/CardPieceInfo.h"
#include "kvl/data/InfoManager.h"

class CardPieceInfoManager : public KVL::InfoManager<CardPieceInfo, CardPieceInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_CardPiece"; }

  // Null when the step or its record of the grade is missing.
  const CardPiecePerGrade* GetPieceGradeInfo(int enchant, int grade) const;
  // The pieces of steps 1 to enchant for the grade, a missing step counting 0.
  int GetTotalEnchantPieceValue(int card_grade, int enchant) const;
  // The highest step (not 0) whose pieces for the grade total_cp_value reaches; on equal steps the
  // earlier row. Null when none.
  const CardPiecePerGrade* FindPossibleEnchantInfo(int total_cp_value, int grade) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
