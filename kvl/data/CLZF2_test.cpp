/*
 * Checks the LZF decoder against hand-built streams whose output can be worked out byte by byte.
 * One parameterised suite compares decoded bytes, a second expects LzfException for broken
 * streams, and two plain tests pin the output limits of lzf_decompress and Decompress. The case
 * names become the test names, so they must stay unique within a suite and hold only letters,
 * digits or underscores.
 */
#include "kvl/data/CLZF2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KVL {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Of(const std::string& text) {
  return {text.begin(), text.end()};
}

struct DecodeCase {
  const char* name;
  Bytes input;
  Bytes expected;
};

class CLZF2DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(CLZF2DecodeTest, DecodesThePublishedStream) {
  EXPECT_EQ(CLZF2::Decompress(GetParam().input), GetParam().expected);
}

Bytes RunOf(char c, size_t count) {
  return Bytes(count, static_cast<uint8_t>(c));
}

// In 0xE0 0xFF 0x00 the length is 7 + 255 + 2 = 264 and the offset 0 + 1, so the output is 1 + 264
// * references bytes of 'x'.
Bytes HighRatio(int references) {
  // "x", then references of 264 bytes at distance 1: 3 bytes each.
  Bytes input = {0x00, 'x'};
  for (int i = 0; i < references; ++i) input.insert(input.end(), {0xE0, 0xFF, 0x00});
  return input;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, CLZF2DecodeTest,
    ::testing::Values(
        DecodeCase{"SingleLiteralRun", {0x02, 'a', 'b', 'c'}, Of("abc")},
        DecodeCase{"LongestLiteralRun",
                   [] {
                     // 0x1F is 31, the largest control byte that still means a literal run, so 32
                     // bytes must follow.
                     Bytes in = {0x1F};
                     for (int i = 0; i < 32; ++i) in.push_back(static_cast<uint8_t>('A' + i % 26));
                     return in;
                   }(),
                   [] {
                     Bytes out;
                     for (int i = 0; i < 32; ++i) out.push_back(static_cast<uint8_t>('A' + i % 26));
                     return out;
                   }()},
        // "ab", then 5 bytes from distance 2: the reference overlaps what it writes.
        DecodeCase{"OverlappingReference", {0x01, 'a', 'b', 0x60, 0x01}, Of("abababa")},
        DecodeCase{"ExtendedLengthRun", {0x00, 'x', 0xE0, 0xFF, 0x00}, RunOf('x', 265)},
        // A reference with a high offset byte: "abcd" repeated after 256 filler bytes.
        DecodeCase{"FarReference",
                   [] {
                     Bytes in = {0x03, 'a', 'b', 'c', 'd'};
                     for (int i = 0; i < 8; ++i) {
                       in.push_back(0x1F);
                       for (int j = 0; j < 32; ++j) in.push_back('.');
                     }
                     // 0x41 holds length 2 (plus 2 is 4) and high offset bits 1: (1 << 8 | 3) + 1
                     // = 260, which is the 4 bytes of "abcd" plus 256 fillers, back to the very
                     // first byte.
                     in.insert(in.end(), {0x41, 0x03});  // 4 bytes from distance 260
                     return in;
                   }(),
                   [] {
                     Bytes out = Of("abcd");
                     out.insert(out.end(), 256, '.');
                     const Bytes tail = Of("abcd");
                     out.insert(out.end(), tail.begin(), tail.end());
                     return out;
                   }()},
        DecodeCase{"HighRatio", HighRatio(100), RunOf('x', 1 + 264 * 100)}),
    [](const auto& info) { return std::string(info.param.name); });

struct CorruptCase {
  const char* name;
  Bytes input;
};

class CLZF2CorruptTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CLZF2CorruptTest, FailsInsteadOfGrowingTheBuffer) {
  EXPECT_THROW(CLZF2::Decompress(GetParam().input), LzfException);
}

// The second case refers back with nothing written, and the third goes back 2 bytes when only 1
// exists. 0x05 promises six literals and two follow. 0xE0 needs a length byte and then an offset
// byte, so each can be missing on its own.
INSTANTIATE_TEST_SUITE_P(
    Corrupt, CLZF2CorruptTest,
    ::testing::Values(CorruptCase{"Empty", {}}, CorruptCase{"FirstItemIsAReference", {0x20, 0x00}},
                      CorruptCase{"ReferenceBeforeTheStart", {0x00, 'a', 0x20, 0x01}},
                      CorruptCase{"LiteralRunCutOff", {0x05, 'a', 'b'}},
                      CorruptCase{"OffsetByteMissing", {0x01, 'a', 'b', 0x20}},
                      CorruptCase{"LengthByteMissing", {0x00, 'a', 0xE0}},
                      CorruptCase{"OffsetAfterLengthMissing", {0x00, 'a', 0xE0, 0x05}}),
    [](const auto& info) { return std::string(info.param.name); });

// The stream yields 1 + 264 = 265 bytes: a buffer one byte short gives 0 rather than an exception,
// and an exact fit succeeds.
TEST(CLZF2Test, DecoderAnswersZeroWhenTheOutputIsTooSmall) {
  const Bytes input = {0x00, 'x', 0xE0, 0xFF, 0x00};
  Bytes output(264);
  EXPECT_EQ(CLZF2::lzf_decompress(input, output), 0u);
  output.resize(265);
  EXPECT_EQ(CLZF2::lzf_decompress(input, output), 265u);
}

// A hundred references expand to 26,401 bytes, past the cap of 10,000. A cap equal to the size
// passes, so the limit is inclusive.
TEST(CLZF2Test, OutputBeyondTheCapFails) {
  EXPECT_THROW(CLZF2::Decompress(HighRatio(100), 10'000), LzfException);
  EXPECT_EQ(CLZF2::Decompress(HighRatio(100), 1 + 264 * 100).size(), 1u + 264 * 100);
}

}  // namespace
}  // namespace KVL
