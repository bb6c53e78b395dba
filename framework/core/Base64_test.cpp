/*
 * Checks Base64 in both directions, with all three padding lengths, and lists malformed texts that
 * must give none.
 */
#include "framework/core/Base64.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(Base64Test, EncodesWithPadding) {
  struct Case {
    const char *plain, *encoded;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Base64::Encode(Bytes(c.plain)), c.encoded);
    EXPECT_EQ(Base64::Decode(c.encoded), Bytes(c.plain)) << c.encoded;
  }
  // These bytes split into the sixes 62, 63, 62, 63, the last two letters of the alphabet.
  const std::vector<uint8_t> high{0xFB, 0xFF, 0xBF};
  EXPECT_EQ(Base64::Encode(high), "+/+/");
}

TEST(Base64Test, DecodingSkipsWhiteSpaceAndRefusesMalformedText) {
  EXPECT_EQ(Base64::Decode(" Zm9v\r\nYm\tFy "), Bytes("foobar"));
  EXPECT_EQ(Base64::Decode("Zm8 ="), Bytes("fo"));
  // Covers unfinished groups, padding too early, anything after padding, and characters outside
  // the alphabet.
  for (const char* bad :
       {"Zm9", "Zm9vY", "Zg=", "Z===", "=Zg=", "Zg==Zg==", "Zg=a", "Zm-v", "Zm9v\x01"}) {
    EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
  }
}

}  // namespace
