// Runs of frames enciphered in one call, or deciphered with the generator held over them, against
// the same frames one by one.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "kvl/net/Encryptor.h"
#include "kvl/net/EncryptorRun.h"
#include "kvl/net/PacketException.h"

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
    const size_t done = batch.EncryptFrames(run.data(), c.lengths.size(), wire.data(), c.limit,
                                            plainBytes, wireBytes);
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

// Frames back to back in a buffer are deciphered by a run as DecryptHeader and DecryptInPlace
// decipher them one by one, up to a frame whose key index is out of step: that one is left as
// DecryptHeader leaves it before it throws, and the key goes on from there in both.
TEST(EncryptorFramesTest, ARunDeciphersFramesAsTheyAreDecipheredOneByOne) {
  std::vector<size_t> everyLength;  // plain lengths: every wire length from 4 to 142
  for (size_t length = 2; length <= 140; ++length) everyLength.push_back(length);
  std::vector<size_t> shortOnes;  // the short wire lengths, each after every other
  for (size_t a = 10; a <= 33; ++a) {
    for (size_t b = 10; b <= 33; ++b) {
      shortOnes.push_back(a);
      shortOnes.push_back(b);
    }
  }
  struct Case {
    const char* name;
    std::vector<size_t> lengths;
    std::optional<size_t> outOfStep;  // the frame sent with a key skipped before it
  };
  const Case cases[] = {
      {"every length", everyLength, std::nullopt},
      {"every pair of short lengths", shortOnes, std::nullopt},
      {"short and long by turns", {16, 2, 16, 4000, 20, 9, 33, 34, 35, 16, 16}, std::nullopt},
      {"out of step in the middle", {16, 16, 16, 16, 16, 16}, 3},
      {"out of step after a long frame", {16, 300, 31, 16}, 2},
      {"out of step at the end", {16, 33, 10, 16}, 3},
      {"out of step first", {16, 16}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Encryptor sender(0xFACADE);
    std::vector<uint8_t> buffer;
    std::vector<size_t> starts;
    for (size_t i = 0; i < c.lengths.size(); ++i) {
      if (c.outOfStep == i) sender.NextKey();
      const std::vector<uint8_t> plain = PlainRun({c.lengths[i]});
      const std::vector<uint8_t> wire = sender.Encrypt(plain);
      starts.push_back(buffer.size());
      buffer.insert(buffer.end(), wire.begin(), wire.end());
    }
    starts.push_back(buffer.size());
    for (size_t i = 0; i < 24; ++i) buffer.push_back(static_cast<uint8_t>(0xC3 ^ i));

    // One by one, as far as the header check lets them.
    Encryptor single(0xFACADE);
    std::vector<uint8_t> expected = buffer;
    size_t good = 0;
    bool failed = false;
    for (; good < c.lengths.size(); ++good) {
      uint8_t* frame = expected.data() + starts[good];
      try {
        single.DecryptHeader(frame);
      } catch (const KVL::PacketException& e) {
        EXPECT_STREQ(e.what(), "Decrypt Error");
        failed = true;
        break;
      }
      single.DecryptInPlace(frame, starts[good + 1] - starts[good]);
    }
    ASSERT_EQ(failed, c.outOfStep.has_value());

    Encryptor batch(0xFACADE);
    size_t done = 0;
    {
      Encryptor::Run run(batch);
      for (; done < c.lengths.size(); ++done) {
        uint8_t* frame = buffer.data() + starts[done];
        const size_t n = starts[done + 1] - starts[done];
        if (c.outOfStep != done) {
          ASSERT_EQ(run.PeekLength(frame), c.lengths[done]) << "frame " << done;
        }
        if (!run.Decipher(frame, n)) break;
      }
    }
    EXPECT_EQ(done, good);
    EXPECT_EQ(buffer, expected);
    EXPECT_EQ(batch.KeyIndex(), single.KeyIndex());
    EXPECT_EQ(batch.GeneratorKey(), single.GeneratorKey());
    // Both go on with the same key bytes: a frame in step with them deciphers alike.
    Encryptor inStep = single;
    const std::vector<uint8_t> next = inStep.Encrypt(PlainRun({16}));
    std::vector<uint8_t> a = next, b = next;
    single.DecryptHeader(a.data());
    single.DecryptInPlace(a.data(), a.size());
    batch.DecryptHeader(b.data());
    batch.DecryptInPlace(b.data(), b.size());
    EXPECT_EQ(a, b);
  }
}

}  // namespace
