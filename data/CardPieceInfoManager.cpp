/*
 * Stores rows by enchant step and answers three questions from them: one record, the sum over a
 * range of steps, and the highest step a number of pieces reaches. The last two walk all rows, so
 * row order and gaps between steps do not matter to the sum.
 */
#include "data/CardPieceInfoManager.h"

#include <cstdint>
#include <stdexcept>

#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

void CardPieceInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int enchant = KVL::XMLUtil::ParseAttribute<int>(row, "Enchant", -1);
  // Rows without Enchant share the key -1, so a second one is refused as a repeat.
  if (ContainsIntKey(enchant))
    throw std::runtime_error(KVL::Format("CardPiece already exist Enchant:{0}", enchant));
  NewInfo(enchant, "").Load(row);
}

const CardPiecePerGrade* CardPieceInfoManager::GetPieceGradeInfo(int enchant, int grade) const {
  const CardPieceInfo* info = GetInfoByIntKey(enchant);
  return info != nullptr ? info->GetPieceInfo(grade) : nullptr;
}

int CardPieceInfoManager::GetTotalEnchantPieceValue(int card_grade, int enchant) const {
  int64_t total = 0;
  // Steps are unique keys, so walking the rows adds each step of the range once.
  for (const CardPieceInfo& info : m_Infos) {
    if (info.Enchant < 1 || info.Enchant > enchant) continue;
    if (const CardPiecePerGrade* record = info.GetPieceInfo(card_grade)) total += record->CardPiece;
  }
  return static_cast<int32_t>(total);
}

const CardPiecePerGrade* CardPieceInfoManager::FindPossibleEnchantInfo(int total_cp_value,
                                                                       int grade) const {
  const CardPiecePerGrade* best = nullptr;
  for (const CardPieceInfo& info : m_Infos) {
    if (info.Enchant == 0) continue;
    const CardPiecePerGrade* record = info.GetPieceInfo(grade);
    // Compares with the step's own count, not the sum up to it: with steps of 10, 20 and 30, 25
    // pieces reach step 2 although steps 1 and 2 total 30.
    if (record != nullptr && record->CardPiece <= total_cp_value &&
        (best == nullptr || record->Enchant > best->Enchant)) {
      best = record;
    }
  }
  return best;
}
