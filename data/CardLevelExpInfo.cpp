/*
 * Splits one level row into a record per card grade and finds them again by grade; the gold lookup
 * builds on the experience lookup, so both agree on which grades exist.
 */
#include "data/CardLevelExpInfo.h"

#include "data/NumberedAttribute.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

namespace {
const NumberedAttribute kExp("G{0}_Exp");
const NumberedAttribute kGoldUp("G{0}_GoldUp");
}  // namespace

CardLevelExpPerGrade::CardLevelExpPerGrade(int level, int grade, const KVL::XmlSelector& node)
    : Level(level),
      Grade(grade),
      Exp(XMLUtil::ParseAttribute<int>(node, kExp(grade), 0)),
      GoldUp(XMLUtil::ParseAttribute<int>(node, kGoldUp(grade), 0)) {}

void CardLevelExpInfo::Load(KVL::XmlSelector& node) {
  Level = XMLUtil::ParseAttribute<int>(node, "Level", 0);
  PerGrade.clear();
  const int attributes = node.AttributeCount();
  for (int grade = 1; grade <= attributes; ++grade) {
    // Presence decides, not the value: an experience of 0 still makes a record, while gold without
    // experience is dropped.
    if (node.HasAttribute(kExp(grade)))
      PerGrade.emplace(grade, CardLevelExpPerGrade(Level, grade, node));
  }
}

const CardLevelExpPerGrade* CardLevelExpInfo::GetCardExp(int grade) const {
  const auto found = PerGrade.find(grade);
  // The pointer leads into PerGrade, so it must not be used after another Load clears the map.
  return found == PerGrade.end() ? nullptr : &found->second;
}

int CardLevelExpInfo::GetGoldUp(int grade) const {
  const CardLevelExpPerGrade* record = GetCardExp(grade);
  return record != nullptr ? record->GoldUp : 0;
}
