/*
 * Reads one enchant step into a list of piece counts by grade, which GetPieceInfo scans for the
 * wanted grade.
 */
#include "data/CardPieceInfo.h"

#include "data/NumberedAttribute.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

namespace {
const NumberedAttribute kCardPiece("G{0}_CardPiece");
}  // namespace

void CardPieceInfo::Load(KVL::XmlSelector& node) {
  Enchant = XMLUtil::ParseAttribute<int>(node, "Enchant", -1);
  PieceGradeInfoList.clear();
  const int attributes = node.AttributeCount();
  for (int grade = 1; grade <= attributes; ++grade) {
    if (!node.HasAttribute(kCardPiece(grade))) continue;
    // The step is copied into each record, so a caller holding only the record, as
    // FindPossibleEnchantInfo does, can still compare steps.
    PieceGradeInfoList.push_back(
        {Enchant, grade, XMLUtil::ParseAttribute<int>(node, kCardPiece(grade), 0)});
  }
}

const CardPiecePerGrade* CardPieceInfo::GetPieceInfo(int grade) const {
  for (const CardPiecePerGrade& record : PieceGradeInfoList) {
    if (record.Grade == grade) return &record;
  }
  return nullptr;
}
