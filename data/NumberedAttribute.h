#pragma once
// NumberedAttribute: the names of one numbered attribute family of a table row ("PassiveSkillID_1",
// "G3_Exp", "MobAddPSkill2_4"), each made once. The table loader finds a column fastest by a name
// text it met before at the same address, so a family hands out the same text for a number every
// time. Families live as long as the program (function-local statics); one thread.
//
//   static const NumberedAttribute passive("PassiveSkillID_{0}");
//   for (int n = 1; n <= row.AttributeCount(); ++n) {
//     std::string id = KVL::XMLUtil::ParseAttribute<std::string>(row, passive(n), "");
//   }
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

class NumberedAttribute {
 public:
  // The pattern holds "{0}" and, for two-number families, "{1}".
  explicit NumberedAttribute(std::string pattern);

  std::string_view operator()(int n) const;
  std::string_view operator()(int first, int second) const;

 private:
  std::string pattern_;
  mutable std::deque<std::string> byNumber_;  // index n, for n >= 0
  mutable std::unordered_map<uint64_t, std::string> byPair_;
};
