#include "kvl/net/Encryptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "kvl/net/PacketException.h"

namespace {

using KVL::Encryptor;
using KVL::StreamCipherSettings;

std::vector<uint8_t> PlainFrame(size_t length) {
  std::vector<uint8_t> frame(length);
  frame[0] = static_cast<uint8_t>(length);
  frame[1] = static_cast<uint8_t>(length >> 8);
  for (size_t i = 2; i < length; ++i) frame[i] = static_cast<uint8_t>(i * 37 + 11);
  return frame;
}

// The receiver's side of one frame: header check, then the body.
std::vector<uint8_t> Decipher(Encryptor& receiver, std::vector<uint8_t> wire) {
  receiver.DecryptHeader(wire.data());
  receiver.DecryptInPlace(wire.data(), wire.size());
  wire.resize(wire.size() - 2);
  return wire;
}

TEST(EncryptorTest, KnownBytesWithHandCheckableConstants) {
  // Multiplier 1 makes the first key block the addend itself: k = 08 07 06 05 04 03 02 01.
  const StreamCipherSettings settings{1, 0x0102030405060708, 0};
  Encryptor sender(0, settings);
  EXPECT_EQ(sender.KeyIndex(), 1);
  const std::vector<uint8_t> plain{0x06, 0x00, 0x34, 0x12, 0xAA, 0xBB};
  // index 1 ^ k0,k1; length 6 ^ k2,k3; then ((P[i-2] ^ k[i]) + 8) for i = 4..7.
  EXPECT_EQ(sender.Encrypt(plain),
            (std::vector<uint8_t>{0x09, 0x07, 0x00, 0x05, 0x38, 0x19, 0xB0, 0xC2}));
  EXPECT_EQ(sender.KeyIndex(), 2);
}

TEST(EncryptorTest, NextValueIsTheMagnitudeOfTheWrappedStep) {
  const StreamCipherSettings settings{3, 5, 0};
  EXPECT_EQ(Encryptor::NextValue(0, settings), 5);
  EXPECT_EQ(Encryptor::NextValue(10, settings), 35);
  EXPECT_EQ(Encryptor::NextValue(-10, settings), 25);  // -25 negated
  // Past the range the product wraps modulo 2^64 before the magnitude is taken.
  const uint64_t wrapped = static_cast<uint64_t>(INT64_MAX) * 3u + 5u;
  const int64_t expected = static_cast<int64_t>(wrapped) < 0 ? static_cast<int64_t>(0 - wrapped)
                                                             : static_cast<int64_t>(wrapped);
  EXPECT_EQ(Encryptor::NextValue(INT64_MAX, settings), expected);
  EXPECT_GE(Encryptor::NextValue(INT64_MAX, settings), 0);
}

TEST(EncryptorTest, InPlaceEnciphersAsACopy) {
  // Lengths around the word and block widths, frame after frame so that the keys move on.
  std::vector<size_t> lengths;
  for (size_t length = 2; length <= 140; ++length) lengths.push_back(length);
  for (size_t length : {size_t{1000}, size_t{65533}}) lengths.push_back(length);
  Encryptor copying(42), inPlace(42);
  for (size_t length : lengths) {
    SCOPED_TRACE(length);
    const std::vector<uint8_t> plain = PlainFrame(length);
    std::vector<uint8_t> wire(length + 2, 0);
    std::copy(plain.begin(), plain.end(), wire.begin() + 2);
    inPlace.EncryptInPlace(wire.data(), length);
    EXPECT_EQ(wire, copying.Encrypt(plain));
    EXPECT_EQ(inPlace.KeyIndex(), copying.KeyIndex());
  }
}

TEST(EncryptorTest, AFrameInPiecesEnciphersAsTheWholeFrame) {
  // Three pieces cut at every pair of offsets, the length field and block edges included.
  const std::vector<uint8_t> plain = PlainFrame(83);
  const std::span<const uint8_t> all(plain);
  for (size_t a = 0; a <= plain.size(); ++a) {
    for (size_t b = a; b <= plain.size(); ++b) {
      Encryptor whole(77), pieced(77);
      const std::span<const uint8_t> pieces[] = {all.first(a), all.subspan(a, b - a),
                                                 all.subspan(b)};
      std::vector<uint8_t> wire;
      pieced.Encrypt(pieces, wire);
      ASSERT_EQ(wire, whole.Encrypt(plain)) << a << " " << b;
      ASSERT_EQ(pieced.KeyIndex(), whole.KeyIndex());
    }
  }
}

// The wire bytes by the rule of the class comment, one byte at a time.
std::vector<uint8_t> ByTheRule(const std::vector<uint8_t>& plain, uint64_t key, uint16_t index) {
  const size_t n = plain.size() + 2;
  std::vector<uint8_t> wire(n);
  const auto k = [key](size_t i) { return static_cast<uint8_t>(key >> (8 * (i % 8))); };
  wire[0] = static_cast<uint8_t>(index) ^ k(0);
  wire[1] = static_cast<uint8_t>(index >> 8) ^ k(1);
  wire[2] = plain[0] ^ k(2);
  wire[3] = plain[1] ^ k(3);
  for (size_t i = 4; i < n; ++i) wire[i] = static_cast<uint8_t>((plain[i - 2] ^ k(i)) + n);
  return wire;
}

// Frames of every length from the keep-alive to several blocks of key, and some long ones: the
// word, block and byte paths of both directions against the rule.
TEST(EncryptorTest, EveryLengthFollowsTheRuleBothWays) {
  std::vector<size_t> lengths;
  for (size_t length = 2; length <= 140; ++length) lengths.push_back(length);
  for (size_t length : {size_t{1000}, size_t{4099}, size_t{65533}}) lengths.push_back(length);
  for (size_t length : lengths) {
    Encryptor sender(0x5EED), receiver(0x5EED);
    const std::vector<uint8_t> plain = PlainFrame(length);
    const uint64_t key = static_cast<uint64_t>(sender.GeneratorKey());
    const std::vector<uint8_t> wire = sender.Encrypt(plain);
    ASSERT_EQ(wire, ByTheRule(plain, key, 1)) << length;
    ASSERT_EQ(Decipher(receiver, wire), plain) << length;
  }
}

// Frames lie back to back in the receive buffer: one deciphered in place leaves the bytes before
// and after it as they were, whatever its length, its place and the key step.
TEST(EncryptorTest, AFrameDecipheredInPlaceLeavesTheBytesAroundItAlone) {
  Encryptor sender(0xC0FFEE), receiver(0xC0FFEE);
  for (size_t length = 2; length <= 140; ++length) {
    for (size_t offset = 0; offset < 8; ++offset) {
      const std::vector<uint8_t> plain = PlainFrame(length);
      const std::vector<uint8_t> wire = sender.Encrypt(plain);
      std::vector<uint8_t> buffer(offset + wire.size() + 16);
      for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<uint8_t>(0xA5 ^ i);
      const std::vector<uint8_t> before = buffer;
      std::copy(wire.begin(), wire.end(), buffer.begin() + static_cast<std::ptrdiff_t>(offset));
      uint8_t* frame = buffer.data() + offset;
      receiver.DecryptHeader(frame);
      receiver.DecryptInPlace(frame, wire.size());
      ASSERT_TRUE(std::equal(plain.begin(), plain.end(), frame)) << length << " at " << offset;
      ASSERT_TRUE(std::equal(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(offset),
                             buffer.begin()))
          << length << " at " << offset;
      const auto after = static_cast<std::ptrdiff_t>(offset + wire.size());
      ASSERT_TRUE(std::equal(before.begin() + after, before.end(), buffer.begin() + after))
          << length << " at " << offset;
    }
  }
}

// Long frames go in wide blocks, whose loads and stores fall wherever the frame lies: the plain
// frame, the wire and the frame deciphered in place at every place within a 64-byte span, the
// lengths around the block steps. The bytes around a frame deciphered in place stay.
TEST(EncryptorTest, LongFramesAtAnyPlaceFollowTheRuleBothWays) {
  for (size_t length : {size_t{160}, size_t{161}, size_t{197}, size_t{230}, size_t{4103}}) {
    const std::vector<uint8_t> plain = PlainFrame(length);
    for (size_t place = 0; place < 64; ++place) {
      Encryptor sender(0xFEED + place), receiver(0xFEED + place);
      const uint64_t key = static_cast<uint64_t>(sender.GeneratorKey());
      const std::vector<uint8_t> rule = ByTheRule(plain, key, 1);
      std::vector<uint8_t> from(place + length);
      std::copy(plain.begin(), plain.end(), from.begin() + static_cast<std::ptrdiff_t>(place));
      std::vector<uint8_t> buffer(place + length + 2 + 64, 0xC3);
      uint8_t* wire = buffer.data() + place;
      sender.EncryptTo(from.data() + place, length, wire);
      ASSERT_TRUE(std::equal(rule.begin(), rule.end(), wire)) << length << " at " << place;
      receiver.DecryptHeader(wire);
      receiver.DecryptInPlace(wire, length + 2);
      ASSERT_TRUE(std::equal(plain.begin(), plain.end(), wire)) << length << " at " << place;
      ASSERT_TRUE(std::all_of(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(place),
                              [](uint8_t b) { return b == 0xC3; }));
      ASSERT_TRUE(
          std::all_of(buffer.end() - 64, buffer.end(), [](uint8_t b) { return b == 0xC3; }));
    }
  }
}

TEST(EncryptorTest, FramesRoundTripThroughASecondInstance) {
  for (size_t length : {size_t{4}, size_t{5}, size_t{65533}}) {
    Encryptor sender(0x1234567890ABCDEF), receiver(0x1234567890ABCDEF);
    const std::vector<uint8_t> plain = PlainFrame(length);
    const std::vector<uint8_t> wire = sender.Encrypt(plain);
    ASSERT_EQ(wire.size(), length + 2);
    EXPECT_EQ(Decipher(receiver, wire), plain) << length;
    EXPECT_EQ(receiver.KeyIndex(), sender.KeyIndex());
  }
}

TEST(EncryptorTest, KeepAliveIsAHeaderAloneAndStillTakesAStep) {
  Encryptor sender(42), receiver(42);
  const std::vector<uint8_t> wire = sender.Encrypt(std::vector<uint8_t>{0, 0});
  ASSERT_EQ(wire.size(), 4u);
  std::vector<uint8_t> header = wire;
  receiver.DecryptHeader(header.data());
  EXPECT_EQ(header, (std::vector<uint8_t>{1, 0, 0, 0}));  // index 1, length 0
  receiver.NextKey();
  // The next frame checks against index 2 on both ends.
  EXPECT_EQ(Decipher(receiver, sender.Encrypt(PlainFrame(8))), PlainFrame(8));
}

TEST(EncryptorTest, AnotherKeyIndexFailsTheHeaderCheck) {
  Encryptor sender(7), receiver(7);
  sender.NextKey();  // one frame lost on the way
  std::vector<uint8_t> wire = sender.Encrypt(PlainFrame(10));
  try {
    receiver.DecryptHeader(wire.data());
    FAIL() << "no failure";
  } catch (const KVL::PacketException& e) {
    EXPECT_EQ(e.ErrorCode(), -9);
    EXPECT_STREQ(e.what(), "Decrypt Error");
  }
}

TEST(EncryptorTest, TheKeyIndexSurvivesItsSixteenBitWrap) {
  Encryptor sender(-99), receiver(-99);
  for (int i = 0; i < 65536 + 40000; ++i) {
    std::vector<uint8_t> wire = sender.Encrypt(std::vector<uint8_t>{0, 0});
    receiver.DecryptHeader(wire.data());  // fails here if the index compares signed
    receiver.NextKey();
  }
  EXPECT_EQ(Decipher(receiver, sender.Encrypt(PlainFrame(6))), PlainFrame(6));
}

}  // namespace
