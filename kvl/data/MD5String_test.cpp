/*
 * Runs each known text and digest through the three hexadecimal forms, so the text and byte
 * overloads must agree.
 */
#include "kvl/data/MD5String.h"

#include <gtest/gtest.h>

#include <string>

namespace KVL {
namespace {

struct Md5Case {
  std::string text;
  std::string hex;
};

class MD5StringTest : public testing::TestWithParam<Md5Case> {};

TEST_P(MD5StringTest, GivesUpperCaseHexOfTheDigest) {
  const auto& c = GetParam();
  EXPECT_EQ(MD5String::GetHashString(c.text), c.hex);
  EXPECT_EQ(MD5String::GetHashStringUTF8(c.text), c.hex);
  // A byte vector converts to the span and not to a string view, which selects the byte overload.
  const std::vector<uint8_t> bytes(c.text.begin(), c.text.end());
  EXPECT_EQ(MD5String::GetHashString(bytes), c.hex);
}

// Covers empty input and a two-byte UTF-8 character.
INSTANTIATE_TEST_SUITE_P(KnownAnswers, MD5StringTest,
                         testing::Values(Md5Case{"", "D41D8CD98F00B204E9800998ECF8427E"},
                                         Md5Case{"abc", "900150983CD24FB0D6963F7D28E17F72"},
                                         Md5Case{"h\xc3\xa9", "33FCD01258E6BA07EF405DC9E721F3A7"}));

}  // namespace
}  // namespace KVL
