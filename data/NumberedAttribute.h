#pragma once
// NumberedAttribute: the names of one numbered attribute family of a table row ("PassiveSkillID_1",
// "G3_Exp", "MobAddPSkill2_4"), each made once. The table loader finds a column fastest by a name
// text it met before at the same address, so a family hands out the same text for a number every
// time. Families live as long as the program (namespace-scope constants of their readers); one
// thread. A name is valid until the same family makes kScratch further uncached names: two-number
// families keep kMaxPairs names, since a row's attribute count bounds both numbers and a table sent
// by the server must not grow them without bound.
//
//   static const NumberedAttribute passive("PassiveSkillID_{0}");
//   for (int n = 1; n <= row.AttributeCount(); ++n) {
//     std::string id = KVL::XMLUtil::ParseAttribute<std::string>(row, passive(n), "");
//   }
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

class NumberedAttribute {
 public:
  // The pattern holds "{0}" and, for two-number families, "{1}".
  explicit NumberedAttribute(std::string pattern);

  static constexpr size_t kMaxPairs = 4096;
  static constexpr size_t kScratch = 8;

  std::string_view operator()(int n) const;
  std::string_view operator()(int first, int second) const;

 private:
  std::string pattern_;
  mutable std::deque<std::string> byNumber_;  // index n, for n >= 0
  mutable std::unordered_map<uint64_t, std::string> byPair_;
  mutable std::array<std::string, kScratch> scratch_;  // names beyond the cache, in turn
  mutable size_t nextScratch_ = 0;
};
