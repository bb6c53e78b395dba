#pragma once
// Tooltip_CardPiece: the card piece tooltip: piece grade, card name, possession (enchant level or
// why the card is not owned, and the pieces held) and what the pieces are good for.
#include <string>

#include "ui/TooltipStaticIconProperty.h"

class CardInfo;
struct CS_CardData;
struct CS_CardPieceData;

class Tooltip_CardPiece : public TooltipStaticIconProperty {
 public:
  bool CreateTooltip(Tooltip& tooltip) override;

  // ---- text builders ----
  static std::string GetCardPieceGrade(const CardInfo* row, bool upperColors);
  static std::string GetCardPieceGrade(int grade, bool upperColors);
  // "{0} / {1}": enchant level or not-owned reason, and the pieces held (count).
  static std::string GetHaveInfo(int cardIdn, const CS_CardData* owned,
                                 const CS_CardPieceData* piece, int& count);
  static std::string GetHaveInfo(int cardIdn, int& count);
  static std::string GetHaveInfo(int cardIdn) {
    int count = 0;
    return GetHaveInfo(cardIdn, count);
  }
  static std::string GetDescription(const CS_CardData* owned, const CS_CardPieceData* piece,
                                    const CardInfo* row);
  static std::string GetDescription(int cardIdn);
};
