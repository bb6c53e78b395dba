/*
 * Turns one level row into a map of records by grade and answers look-ups from it. Load decides
 * which grades exist, and the record constructor then reads that grade's numbers, with 0 for an
 * absent one.
 */
#include "data/CardLevelParamInfo.h"

#include "data/NumberedAttribute.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

namespace {
const NumberedAttribute kMaxHP("G{0}S_MaxHP");
const NumberedAttribute kAP("G{0}S_AP");
const NumberedAttribute kDP("G{0}S_DP");
}  // namespace

CardLevelParamPerGrade::CardLevelParamPerGrade(int grade, const KVL::XmlSelector& node)
    : Grade(grade),
      MaxHP(XMLUtil::ParseAttribute<int>(node, kMaxHP(grade), 0)),
      AP(XMLUtil::ParseAttribute<int>(node, kAP(grade), 0)),
      DP(XMLUtil::ParseAttribute<int>(node, kDP(grade), 0)) {}

void CardLevelParamInfo::Load(KVL::XmlSelector& node) {
  Level = XMLUtil::ParseAttribute<int>(node, "Level", 0);
  PerGrade.clear();
  const int attributes = node.AttributeCount();
  // Grades may have gaps, so a miss does not end the probe. A row with Level, three G1 attributes
  // and G3S_MaxHP has 5 attributes, so grade 3 is still reached.
  for (int grade = 1; grade <= attributes; ++grade) {
    if (node.HasAttribute(kMaxHP(grade)))
      PerGrade.emplace(grade, CardLevelParamPerGrade(grade, node));
  }
}

std::vector<CardLevelParamPerGrade> CardLevelParamInfo::LevelParamPerGradeList() const {
  std::vector<CardLevelParamPerGrade> list;
  list.reserve(PerGrade.size());
  for (const auto& [grade, record] : PerGrade) list.push_back(record);
  return list;
}

const CardLevelParamPerGrade* CardLevelParamInfo::GetLevelParam(int grade) const {
  const auto found = PerGrade.find(grade);
  // Points into the map, so the result must not be kept across a Load, which clears it.
  return found == PerGrade.end() ? nullptr : &found->second;
}
