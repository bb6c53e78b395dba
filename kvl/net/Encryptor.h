#pragma once
// KVL::Encryptor: one direction of the session's stream cipher. Each frame takes one step of a
// 64-bit generator, whose state as 8 little-endian bytes k[0..7] is the frame's key block. For a
// plain frame P of L bytes the wire carries n = L + 2 bytes:
//
//   offset 0  2 bytes  the low 16 bits of the step count, each byte XOR k[0], k[1]
//   offset 2  2 bytes  P's length field, each byte XOR k[2], k[3]
//   offset 4  n - 4    for each offset i: ((P[i - 2] XOR k[i mod 8]) + n) mod 256
//
// so a keep-alive (two zero bytes) becomes a 4-byte header alone. The receiver checks the step
// count in every header and fails on a mismatch: a lost, added or reordered frame ends the
// connection. This masks the stream; it neither authenticates nor protects it.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "kvl/net/StreamCipherSettings.h"

namespace KVL {

class Encryptor {
 public:
  // Seeds the generator and takes the first step: the first frame has key index 1.
  explicit Encryptor(int64_t key,
                     const StreamCipherSettings& settings = StreamCipherSettings::Current());

  // The generator step: value times the multiplier plus the addend, modulo 2^64 as signed
  // integers, then its magnitude (negated modulo 2^64 when negative).
  static int64_t NextValue(int64_t value,
                           const StreamCipherSettings& settings = StreamCipherSettings::Current());

  void NextKey();

  // The enciphered form of `plain` (at least its two length bytes) into `out`, replacing its
  // content; then the next key.
  void Encrypt(std::span<const uint8_t> plain, std::vector<uint8_t>& out);
  std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain);
  // The same for a plain frame given as consecutive pieces.
  void Encrypt(std::span<const std::span<const uint8_t>> pieces, std::vector<uint8_t>& out);

  // The same from `length` plain bytes (two or more) into `wire`, which has room for length + 2
  // and does not overlap them.
  void EncryptTo(const uint8_t* plain, size_t length, uint8_t* wire);
  // Consecutive plain frames (each led by its length field) from `plain` into `wire`, one after
  // another, each as EncryptTo makes it, until `frames` are done or `limit` wire bytes are
  // written (the last frame may pass it). Answers the frames done; `plainBytes` and `wireBytes`
  // get the bytes they took and made.
  size_t EncryptFrames(const uint8_t* plain, size_t frames, uint8_t* wire, size_t limit,
                       size_t& plainBytes, size_t& wireBytes);
  // The same in place: `wire` holds the plain frame of `length` bytes from wire[2] on and becomes
  // its enciphered form of length + 2 bytes.
  void EncryptInPlace(uint8_t* wire, size_t length);

  // Deciphers the first 4 bytes of a frame in place and checks the key index; on a mismatch
  // throws PacketException(DecryptError, "Decrypt Error"). The key does not advance.
  void DecryptHeader(uint8_t* header);
  // The length field of a frame whose first 4 bytes are still enciphered, leaving them so.
  uint16_t PeekLength(const uint8_t* header) const {
    return static_cast<uint16_t>((header[2] ^ keys[2]) | ((header[3] ^ keys[3]) << 8));
  }
  // A frame of n bytes whose header DecryptHeader has deciphered becomes, in place, its plain
  // form of n - 2 bytes; then the next key.
  void DecryptInPlace(uint8_t* frame, size_t n);

  // Frames deciphered in place one after another with the generator held in locals meanwhile (a
  // store into a frame may alias any member of the cipher); the generator goes back to the cipher
  // when the run goes.
  class Run;

  // Throws PacketException(DecryptError, "Decrypt Error"), the failure of a header check.
  [[noreturn]] static void ThrowDecryptError();

  int32_t KeyIndex() const { return keyIndex; }
  int64_t GeneratorKey() const { return generator_key; }

 private:
  using KeyBlock = std::array<uint8_t, 32>;
  KeyBlock RepeatedKey() const;
  // Enciphers `count` plain bytes that go on the wire from offset `at` (4 or more) into `wire`.
  void EncipherRun(const uint8_t* plain, size_t count, size_t at, uint8_t* wire,
                   uint8_t add) const;
  // The body of a frame of n bytes, of any length, deciphered in place (offsets 4 on to 2 on).
  [[gnu::noinline]] void DecipherBody(uint8_t* frame, size_t n) const;

  std::array<uint8_t, 8> keys{};
  int64_t generator_key = 0;
  int32_t keyIndex = 0;
  StreamCipherSettings settings_;
};

namespace cipher_words {

// A frame of 12 to 35 bytes, which both directions take in whole words.
constexpr bool IsShortFrame(size_t n) { return n >= 12 && n < 36; }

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
inline void Store16(uint8_t* to, Bytes16 v) { std::memcpy(to, &v, sizeof v); }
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
// length field and what follows) as a little-endian word, which saves reading them back from
// the bytes just written. The
// plain form from offset 0 is the wire from offset 2 in the inverse of the cipher, but for the
// length field, which is only masked. From 18 bytes on it goes in 16-byte blocks: from offset 0,
// from 16 for a frame past 34 bytes, and one ending at the frame's end; below, in 8-byte words
// alike. Every block is read before any is written, since each output lies two bytes before its
// input; the block from offset 0 is written last, so that its length field stands where the last
// block overlaps it.
[[gnu::always_inline]] inline uint32_t DecipherShort(uint8_t* frame, size_t n, uint64_t key) {
  const auto sub = static_cast<uint8_t>(n);
  const int endTurn = static_cast<int>(n & 7);
  if (n >= 18) {
    const Bytes16 subs = Bytes16{} + sub;
    const Bytes16 subsFirst = subs & Bytes16{0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                             0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const Bytes16 fromTwo = TurnedKey(key, 2);  // wire offsets 2 and 18
    Bytes16 first = Load16(frame + 2);
    Bytes16 middle{};
    if (n > 34) middle = Load16(frame + 18);
    Bytes16 last = Load16(frame + n - 16);
    first = (first - subsFirst) ^ fromTwo;
    middle = (middle - subs) ^ fromTwo;
    last = (last - subs) ^ TurnedKey(key, endTurn);
    Store16(frame + n - 18, last);
    if (n > 34) Store16(frame + 16, middle);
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
