#pragma once
// KVL::Encryptor::Run, and the word arithmetic that both directions of the stream cipher share:
// short frames taken in whole words or 16-byte blocks, and the generator step without a branch.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kvl/net/Encryptor.h"

namespace KVL {

namespace cipher_words {

// A frame of 12 to 35 bytes, which both directions take in whole words.
constexpr bool IsShortFrame(size_t n) {
  return n >= 12 && n < 36;
}

// Byte-wise addition and subtraction of eight bytes in a word, without carries or borrows from
// one byte into the next.
constexpr uint64_t kHigh = 0x8080'8080'8080'8080ull;
constexpr uint64_t kEachByte = 0x0101'0101'0101'0101ull;
constexpr uint64_t AddBytes(uint64_t x, uint64_t y) {
  return ((x & ~kHigh) + (y & ~kHigh)) ^ ((x ^ y) & kHigh);
}
constexpr uint64_t SubBytes(uint64_t x, uint64_t y) {
  return ((x | kHigh) - (y & ~kHigh)) ^ ((x ^ ~y) & kHigh);
}
// AddBytes for a `y` whose bytes are all below 0x80, which no carry out of the low seven bits of
// a byte can then reach past its own high bit.
constexpr uint64_t AddLowBytes(uint64_t x, uint64_t y) {
  return ((x & ~kHigh) + y) ^ (x & kHigh);
}
// SubBytes for such a `y`.
constexpr uint64_t SubLowBytes(uint64_t x, uint64_t y) {
  return ((x | kHigh) - y) ^ (~x & kHigh);
}

// The generator step (Encryptor::NextValue) on unsigned words, without a branch: the sign of the
// sum is as good as random, and a branch on it would miss every other frame.
constexpr uint64_t StepValue(uint64_t value, uint64_t multiplier, uint64_t addend) {
  const uint64_t sum = value * multiplier + addend;
  const uint64_t negative = 0 - (sum >> 63);  // all ones when the sum is negative as signed
  return (sum ^ negative) - negative;
}

// Sixteen bytes that add, subtract and mask lane by lane (vector code where the target has it).
using Bytes16 = uint8_t __attribute__((vector_size(16)));
inline Bytes16 Load16(const uint8_t* from) {
  Bytes16 v;
  std::memcpy(&v, from, sizeof v);
  return v;
}
inline void Store16(uint8_t* to, Bytes16 v) {
  std::memcpy(to, &v, sizeof v);
}
// The key block turned to start at k[turn], twice.
inline Bytes16 TurnedKey(uint64_t key, int turn) {
  const uint64_t turned = std::rotr(key, 8 * turn);
  const uint64_t both[2] = {turned, turned};
  Bytes16 v;
  std::memcpy(&v, both, sizeof v);
  return v;
}

// The frame of n bytes (IsShortFrame) becomes its plain form of n - 2 bytes, in place, with the
// key block `key` (k[0..7], little-endian); answers the plain form's first four bytes (the
// length field and what follows) as a little-endian word, which saves reading back the bytes
// just written. The plain form from offset 0 is the wire from offset 2 in the inverse of the
// cipher, but for the length field, which is only masked. From 18 bytes on it goes in 16-byte
// blocks: from offset 0, from 16 for a frame of 34 bytes or more, and one ending at the frame's
// end;
// below, in 8-byte words alike. Every block is read before any is written, since each output
// lies two bytes before its input; the block from offset 0 is written last, so that its length
// field stands where the last block overlaps it.
[[gnu::always_inline]] inline uint32_t DecipherShort(uint8_t* frame, size_t n, uint64_t key) {
  const auto sub = static_cast<uint8_t>(n);
  const int endTurn = static_cast<int>(n & 7);
  if (n >= 18) {
    const Bytes16 subs = Bytes16{} + sub;
    const Bytes16 subsFirst = subs & Bytes16{0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                             0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const Bytes16 fromTwo = TurnedKey(key, 2);  // wire offsets 2 and 18
    // A plain form of whole blocks needs no block at its end.
    const bool wholeBlocks = n == 18 || n == 34;
    Bytes16 first = Load16(frame + 2);
    Bytes16 middle{};
    if (n >= 34) middle = Load16(frame + 18);
    Bytes16 last{};
    if (!wholeBlocks) last = Load16(frame + n - 16);
    first = (first - subsFirst) ^ fromTwo;
    middle = (middle - subs) ^ fromTwo;
    last = (last - subs) ^ TurnedKey(key, endTurn);
    if (!wholeBlocks) Store16(frame + n - 18, last);
    if (n >= 34) Store16(frame + 16, middle);
    Store16(frame, first);
    uint32_t head;
    std::memcpy(&head, &first, 4);
    return head;
  }
  const uint64_t subs = sub * kEachByte;
  uint64_t first, last;
  std::memcpy(&first, frame + 2, 8);
  std::memcpy(&last, frame + n - 8, 8);
  first = SubLowBytes(first, subs & ~uint64_t{0xFFFF}) ^ std::rotr(key, 16);
  last = SubLowBytes(last, subs) ^ std::rotr(key, 8 * endTurn);
  std::memcpy(frame + n - 10, &last, 8);
  std::memcpy(frame, &first, 8);
  return static_cast<uint32_t>(first);
}

}  // namespace cipher_words

class Encryptor::Run {
 public:
  explicit Run(Encryptor& cipher)
      : cipher_(cipher),
        generator_(static_cast<uint64_t>(cipher.generator_key)),
        multiplier_(static_cast<uint64_t>(cipher.settings_.Multiplier)),
        addend_(static_cast<uint64_t>(cipher.settings_.Addend)),
        index_(static_cast<uint32_t>(cipher.keyIndex)) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  ~Run() { Store(); }

  static constexpr bool IsShortFrame(size_t n) { return cipher_words::IsShortFrame(n); }

  // PeekLength with the run's key.
  uint16_t PeekLength(const uint8_t* header) const {
    uint32_t word;
    std::memcpy(&word, header, 4);
    return static_cast<uint16_t>((word ^ static_cast<uint32_t>(generator_)) >> 16);
  }

  // DecryptHeader and DecryptInPlace in one for a frame of n bytes (IsShortFrame), with `head`
  // given the plain form's first four bytes as a little-endian word. On a key index that does not
  // match, answers false with the header deciphered in place and the key where it was, as
  // DecryptHeader leaves them before it throws.
  [[gnu::always_inline]] bool DecipherShort(uint8_t* frame, size_t n, uint32_t& head) {
    uint32_t header;
    std::memcpy(&header, frame, 4);
    header ^= static_cast<uint32_t>(generator_);
    // Compared as 16 unsigned bits, so the check holds across the index's wrap.
    if (static_cast<uint16_t>(header) != static_cast<uint16_t>(index_)) [[unlikely]] {
      std::memcpy(frame, &header, 4);
      return false;
    }
    head = cipher_words::DecipherShort(frame, n, generator_);
    ++index_;
    generator_ = cipher_words::StepValue(generator_, multiplier_, addend_);
    return true;
  }
  // The same for a frame of any length from 4 bytes on.
  bool Decipher(uint8_t* frame, size_t n) {
    uint32_t head;
    if (IsShortFrame(n)) return DecipherShort(frame, n, head);
    std::memcpy(&head, frame, 4);
    head ^= static_cast<uint32_t>(generator_);
    std::memcpy(frame, &head, 4);
    if (static_cast<uint16_t>(head) != static_cast<uint16_t>(index_)) return false;
    Store();
    cipher_.DecryptInPlace(frame, n);
    generator_ = static_cast<uint64_t>(cipher_.generator_key);
    index_ = static_cast<uint32_t>(cipher_.keyIndex);
    return true;
  }

 private:
  void Store() {
    cipher_.generator_key = static_cast<int64_t>(generator_);
    cipher_.keyIndex = static_cast<int32_t>(index_);
    std::memcpy(cipher_.keys.data(), &generator_, 8);  // little-endian host
  }

  Encryptor& cipher_;
  uint64_t generator_;
  uint64_t multiplier_;
  uint64_t addend_;
  uint32_t index_;
};

}  // namespace KVL
