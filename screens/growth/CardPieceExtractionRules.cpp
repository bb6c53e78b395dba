/*
 * Computes the values and checks behind a card-piece extraction without changing the slots.
 * Evaluate asks the player model for the guarantee and total, then has Progress turn them into a
 * gauge value; Fee, NeedsMileageWarning and Filled work independently of it.
 */
#include "screens/growth/CardPieceExtractionRules.h"

#include <algorithm>

#include "player/PlayerCardData.h"
#include "player/PlayerGameBuffData.h"

namespace CardPieceExtractionRules {

namespace {

// Takes the first match and returns a pointer into the list, valid while the list is not changed;
// null when the grade is not there.
const CS_CardPieceExtractionGuaranteeInfo* OfGrade(
    const std::vector<CS_CardPieceExtractionGuaranteeInfo>& list, int32_t grade) {
  for (const CS_CardPieceExtractionGuaranteeInfo& entry : list) {
    if (entry.grade == grade) return &entry;
  }
  return nullptr;
}

}  // namespace

float Progress(const CS_CardPieceExtractionGuaranteeInfo* guarantee, int32_t total,
               const std::vector<CS_CardPieceExtractionGuaranteeInfo>& list, int32_t max_grade) {
  const int32_t g = guarantee != nullptr ? guarantee->grade : 0;
  const int32_t v = guarantee != nullptr ? guarantee->need_value : 0;
  if (g >= max_grade) return static_cast<float>(g);
  const CS_CardPieceExtractionGuaranteeInfo* next = OfGrade(list, g + 1);
  // Equal needs would divide by zero. Otherwise grade 3 at need 50, a total of 100 and grade 4 at
  // need 120 give 3 + 50/70, about 3.71.
  if (next == nullptr || next->need_value == v) return static_cast<float>(g);
  return static_cast<float>(g) +
         static_cast<float>(total - v) / static_cast<float>(next->need_value - v);
}

Selection Evaluate(const std::vector<CS_CardPieceShortData>& slots) {
  const PlayerCardData& cards = PlayerCardData::Instance();
  Selection selection;
  // This call comes first because it also fills selection.total, which Progress needs.
  selection.guarantee = cards.GetCardPieceExtGuaranteeOnExtraction(slots, selection.total);
  selection.progress = Progress(selection.guarantee, selection.total, cards.GuaranteeList(),
                                cards.GetMaxExtractionGrade());
  return selection;
}

int32_t Fee(const CS_CardPieceExtractionGuaranteeInfo& guarantee) {
  return PlayerGameBuffData::Instance().CalcBuffValue(eGameBuffType::CardPieceExtractionDiscount,
                                                      guarantee.fee);
}

bool NeedsMileageWarning(const std::optional<CS_MileagePointSingleData>& mileage, int32_t points,
                         int32_t grade) {
  if (!mileage || points < mileage->max_value) return false;
  // No list and an empty list differ: the first warns for any grade, the second for none.
  if (!mileage->add_data_list) return true;
  return std::any_of(mileage->add_data_list->begin(), mileage->add_data_list->end(),
                     [grade](const CS_MileagePointAddData& add) {
                       return add.reward_type == eREWARD_TYPE::CardGrade &&
                              add.reward_value == grade;
                     });
}

std::vector<CS_CardPieceShortData> Filled(const std::vector<CS_CardPieceShortData>& slots) {
  std::vector<CS_CardPieceShortData> filled;
  for (const CS_CardPieceShortData& entry : slots) {
    // Both conditions must hold; entries with the same card are not merged.
    if (entry.card_idn >= 1 && entry.piece_count > 0) filled.push_back(entry);
  }
  return filled;
}

}  // namespace CardPieceExtractionRules
