// Enciphering a run of frames in one call against enciphering them one by one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kvl/net/Encryptor.h"

namespace {

using KVL::Encryptor;

// Plain frames of the given lengths, one after another, each led by its length field.
std::vector<uint8_t> PlainRun(const std::vector<size_t>& lengths) {
  std::vector<uint8_t> run;
  for (const size_t length : lengths) {
    const size_t at = run.size();
    run.resize(at + length);
    run[at] = static_cast<uint8_t>(length);
    run[at + 1] = static_cast<uint8_t>(length >> 8);
    for (size_t i = 2; i < length; ++i) run[at + i] = static_cast<uint8_t>((at + i) * 53 + 7);
  }
  return run;
}

TEST(EncryptorFramesTest, ARunIsEncipheredAsItsFramesOneByOneUpToTheLimit) {
  std::vector<size_t> everyLength;
  for (size_t length = 2; length <= 140; ++length) everyLength.push_back(length);
  struct Case {
    const char* name;
    std::vector<size_t> lengths;
    size_t limit;
  };
  const Case cases[] = {
      {"short frames", {16, 16, 10, 33, 12, 16}, 1000},
      {"every length", everyLength, 100000},
      {"short and long by turns", {16, 2, 16, 4000, 20, 9, 33, 34, 35, 16}, 100000},
      {"the limit inside the third frame", {16, 16, 16, 16, 16}, 37},
      {"the limit at the end of the second", {16, 16, 16, 16}, 36},
      {"a long frame passes the limit", {16, 3000, 16}, 19},
      {"one byte of limit", {16, 16}, 1},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> run = PlainRun(c.lengths);
    // One by one: the frames up to the first that reaches the limit.
    Encryptor single(0x5EED);
    std::vector<uint8_t> expected;
    size_t frames = 0, taken = 0;
    while (frames < c.lengths.size() && expected.size() < c.limit) {
      const size_t length = c.lengths[frames];
      expected.resize(expected.size() + length + 2);
      single.EncryptTo(run.data() + taken, length, expected.data() + expected.size() - length - 2);
      taken += length;
      ++frames;
    }
    Encryptor batch(0x5EED);
    std::vector<uint8_t> wire(run.size() + 2 * c.lengths.size() + 8, 0xEE);
    size_t plainBytes = 0, wireBytes = 0;
    const size_t done =
        batch.EncryptFrames(run.data(), c.lengths.size(), wire.data(), c.limit, plainBytes, wireBytes);
    EXPECT_EQ(done, frames) << c.name;
    EXPECT_EQ(plainBytes, taken) << c.name;
    ASSERT_EQ(wireBytes, expected.size()) << c.name;
    EXPECT_EQ(std::vector<uint8_t>(wire.begin(), wire.begin() + wireBytes), expected) << c.name;
    EXPECT_EQ(wire[wireBytes], 0xEE) << c.name;
    // Both go on from the same key.
    EXPECT_EQ(batch.KeyIndex(), single.KeyIndex()) << c.name;
    EXPECT_EQ(batch.GeneratorKey(), single.GeneratorKey()) << c.name;
    const std::vector<uint8_t> next = PlainRun({16});
    EXPECT_EQ(batch.Encrypt(next), single.Encrypt(next)) << c.name;
  }
}

}  // namespace
