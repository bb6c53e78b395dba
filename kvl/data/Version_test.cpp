#include "kvl/data/Version.h"

#include <gtest/gtest.h>

namespace KVL {
namespace {

TEST(VersionTest, ParsesTwoToFourComponentsAndPrintsThemBack) {
  struct Case {
    const char* text;
    int components;
    Version expected;
  };
  const Case cases[] = {{"1.2", 2, Version(1, 2)},
                        {"1.2.3", 3, Version(1, 2, 3)},
                        {"0.0.0.0", 4, Version(0, 0, 0, 0)},
                        {"2147483647.1", 2, Version(2147483647, 1)}};
  for (const Case& c : cases) {
    std::optional<Version> parsed = Version::TryParse(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
    EXPECT_EQ(parsed->ComponentCount(), c.components) << c.text;
    EXPECT_EQ(parsed->ToString(), c.text);
  }
}

TEST(VersionTest, RejectsTextThatIsNoVersion) {
  for (const char* text : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "1.-2", "a.b", "1.2 ", " 1.2",
                           "2147483648.0", "1,2"}) {
    EXPECT_FALSE(Version::TryParse(text)) << '"' << text << '"';
  }
}

TEST(VersionTest, DefaultIsZeroZeroAndUndefinedPartsDiffer) {
  EXPECT_EQ(Version().ToString(), "0.0");
  EXPECT_EQ(Version().Build(), -1);
  EXPECT_NE(Version(1, 2), Version(1, 2, 0, 0));
  EXPECT_EQ(Version(-3, 1).Major(), 0);
}

TEST(VersionTest, OrdersComponentByComponentWithUndefinedPartsFirst) {
  const Version ascending[] = {Version(0, 9),       Version(1, 2),       Version(1, 2, 0),
                               Version(1, 2, 0, 0), Version(1, 2, 0, 7), Version(1, 2, 3),
                               Version(1, 10),      Version(2, 0)};
  for (size_t i = 0; i + 1 < std::size(ascending); ++i) {
    EXPECT_LT(ascending[i], ascending[i + 1]) << ascending[i].ToString();
    EXPECT_GT(ascending[i + 1], ascending[i]) << ascending[i].ToString();
  }
}

}  // namespace
}  // namespace KVL
