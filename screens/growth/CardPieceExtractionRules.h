#pragma once
// The rules of a card-piece extraction that the card piece page checks before it asks: the
// guarantee a selection reaches, the gauge's progress towards the next guarantee grade, the fee
// after the running discount, and whether a full mileage gauge must be confirmed first.
#include <cstdint>
#include <optional>
#include <vector>

#include "net/messages/CS_CardPieceExtractionGuaranteeInfo.h"
#include "net/messages/CS_CardPieceShortData.h"
#include "net/messages/CS_MileagePointSingleData.h"

namespace CardPieceExtractionRules {

struct Selection {
  const CS_CardPieceExtractionGuaranteeInfo* guarantee = nullptr;  // none: too little value
  int32_t total = 0;                                               // summed piece_count x CPValue
  float progress = 0;  // whole part: the grade reached; fraction: the way to the next grade
};

// Against the player model's guarantee list and maximum extraction grade.
Selection Evaluate(const std::vector<CS_CardPieceShortData>& slots);
// The progress value of a total with the guarantee reached (none: grade 0, need 0), the list and
// the maximum grade. Two grades of equal need leave no way between them: the progress is the grade.
float Progress(const CS_CardPieceExtractionGuaranteeInfo* guarantee, int32_t total,
               const std::vector<CS_CardPieceExtractionGuaranteeInfo>& list, int32_t max_grade);
// The guarantee's fee after the active extraction discount.
int32_t Fee(const CS_CardPieceExtractionGuaranteeInfo& guarantee);
// A full gauge asks first when it has no add list, or its list adds points for that card grade.
bool NeedsMileageWarning(const std::optional<CS_MileagePointSingleData>& mileage, int32_t points,
                         int32_t grade);
// The slot entries sent: the filled ones in slot order.
std::vector<CS_CardPieceShortData> Filled(const std::vector<CS_CardPieceShortData>& slots);

}  // namespace CardPieceExtractionRules
