#include "kvl/net/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace KVL {
namespace {

// The text is read in words of eight bytes and a tail; a byte that is not ASCII must be seen
// wherever it falls, in texts of every length around those boundaries.
TEST(Utf8Test, EveryPlaceOfEveryLengthIsChecked) {
  for (size_t length = 0; length <= 19; ++length) {
    const std::string ascii(length, 'a');
    EXPECT_TRUE(Utf8::IsValid(ascii)) << length;
    for (size_t at = 0; at < length; ++at) {
      std::string broken = ascii;
      broken[at] = static_cast<char>(0xFF);
      EXPECT_FALSE(Utf8::IsValid(broken)) << length << " " << at;
      std::string cut = ascii;
      cut[at] = static_cast<char>(0xC3);  // a lead byte whose continuation is missing
      EXPECT_FALSE(Utf8::IsValid(cut)) << length << " " << at;
      if (at + 1 < length) {
        std::string two = ascii;
        two[at] = static_cast<char>(0xC3);
        two[at + 1] = static_cast<char>(0xA9);  // é
        EXPECT_TRUE(Utf8::IsValid(two)) << length << " " << at;
      }
    }
  }
}

}  // namespace
}  // namespace KVL
