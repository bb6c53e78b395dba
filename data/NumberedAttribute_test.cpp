// Numbered attribute names: one text per number, and a bounded cache of two-number names.
#include "data/NumberedAttribute.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberedAttributeTest, NamesKeepTheirTextAndAddress) {
  const NumberedAttribute single("MobID_{0}");
  const std::string_view three = single(3);
  EXPECT_EQ(three, "MobID_3");
  EXPECT_EQ(single(12), "MobID_12");
  EXPECT_EQ(single(3).data(), three.data()) << "the same text for a number every time";
  const NumberedAttribute pair("MobAddPSkill{0}_{1}");
  const std::string_view name = pair(2, 14);
  EXPECT_EQ(name, "MobAddPSkill2_14");
  EXPECT_EQ(pair(2, 14).data(), name.data());
  EXPECT_EQ(pair(14, 2), "MobAddPSkill14_2");
}

TEST(NumberedAttributeTest, TwoNumberNamesBeyondTheCacheStillRead) {
  const NumberedAttribute pair("Skill_OpenCost_{0}_{1}");
  for (int i = 0; i < static_cast<int>(NumberedAttribute::kMaxPairs); ++i) pair(i, 1);
  EXPECT_EQ(pair(900000, 7), "Skill_OpenCost_900000_7");
  EXPECT_EQ(pair(900001, 7), "Skill_OpenCost_900001_7");
  EXPECT_EQ(pair(5, 1), "Skill_OpenCost_5_1") << "cached names stay";
}

}  // namespace
