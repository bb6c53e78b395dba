#include "kvl/net/Encryptor.h"

#include <bit>
#include <cstring>

#include "kvl/net/DisconnectErrorCode.h"
#include "kvl/net/EncryptorRun.h"
#include "kvl/net/PacketException.h"

namespace KVL {

Encryptor::Encryptor(int64_t key, const StreamCipherSettings& settings)
    : generator_key(key), settings_(settings) {
  NextKey();
}

int64_t Encryptor::NextValue(int64_t value, const StreamCipherSettings& settings) {
  // Unsigned arithmetic is the two's-complement wrap that the protocol defines.
  return static_cast<int64_t>(cipher_words::StepValue(static_cast<uint64_t>(value),
                                                      static_cast<uint64_t>(settings.Multiplier),
                                                      static_cast<uint64_t>(settings.Addend)));
}

void Encryptor::NextKey() {
  keyIndex = static_cast<int32_t>(static_cast<uint32_t>(keyIndex) + 1);
  generator_key = NextValue(generator_key, settings_);
  std::memcpy(keys.data(), &generator_key, 8);  // little-endian host
}

using namespace cipher_words;

namespace {

// Long runs of both directions go in 32-byte blocks, two to a step, from an offset that is a
// multiple of 8, where the key repeats whole. The kernels are built twice, once for processors
// with 32-byte vector registers, chosen when the program loads: a block is then one instruction
// instead of two.
using Bytes32 = uint8_t __attribute__((vector_size(32)));
// The key block four times, into `v` (no vector crosses a call: its passing would differ between
// the two builds).
[[gnu::always_inline]] inline void RepeatKey(uint64_t key, Bytes32& v) {
  const uint64_t words[4] = {key, key, key, key};
  std::memcpy(&v, words, sizeof v);
}

// wire[j] = (plain[j] ^ k[j mod 8]) + add for most of `count` bytes (64 or more): answers the
// bytes done, a multiple of 8 or `count`. `wire` is `plain` itself or apart from it. The blocks
// are written at 32-byte boundaries, as in DecipherBlocks.
[[gnu::target_clones("avx2", "default")]] size_t EncipherBlocks(const uint8_t* plain, uint8_t* wire,
                                                                size_t count, uint64_t key,
                                                                uint8_t add) {
  const size_t peel = (0 - reinterpret_cast<uintptr_t>(wire)) & 31;
  size_t j = 0;
  for (; j < peel; ++j) {
    wire[j] = static_cast<uint8_t>((plain[j] ^ static_cast<uint8_t>(key >> (8 * (j & 7)))) + add);
  }
  Bytes32 keys, a, b;
  RepeatKey(std::rotr(key, static_cast<int>(8 * (peel & 7))), keys);
  const Bytes32 adds = Bytes32{} + add;
  for (; j + 64 <= count; j += 64) {
    std::memcpy(&a, plain + j, 32);
    std::memcpy(&b, plain + j + 32, 32);
    a = (a ^ keys) + adds;
    b = (b ^ keys) + adds;
    std::memcpy(wire + j, &a, 32);
    std::memcpy(wire + j + 32, &b, 32);
  }
  if (count - j >= 32) {
    std::memcpy(&a, plain + j, 32);
    a = (a ^ keys) + adds;
    std::memcpy(wire + j, &a, 32);
    j += 32;
  }
  for (; (j & 7) != 0 && j < count; ++j) {
    wire[j] = static_cast<uint8_t>((plain[j] ^ static_cast<uint8_t>(key >> (8 * (j & 7)))) + add);
  }
  return j;
}

// plain[j] = k[j mod 8] ^ (wire[j] - sub) for most of `count` bytes (64 or more): answers the
// bytes done, a multiple of 8 or `count`. `plain` lies apart from `wire` or two bytes before it
// (in place): each step reads its bytes before it writes them, and writes nothing that a later
// step reads. The blocks are written at 32-byte boundaries, from the byte where `plain` reaches
// one: a store across two cache lines costs two, and in place every other one would.
[[gnu::target_clones("avx2", "default")]] size_t DecipherBlocks(const uint8_t* wire, uint8_t* plain,
                                                                size_t count, uint64_t key,
                                                                uint8_t sub) {
  const size_t peel = (0 - reinterpret_cast<uintptr_t>(plain)) & 31;
  size_t j = 0;
  for (; j < peel; ++j) {
    plain[j] = static_cast<uint8_t>(key >> (8 * (j & 7))) ^ static_cast<uint8_t>(wire[j] - sub);
  }
  Bytes32 keys, a, b;
  RepeatKey(std::rotr(key, static_cast<int>(8 * (peel & 7))), keys);
  const Bytes32 subs = Bytes32{} + sub;
  for (; j + 64 <= count; j += 64) {
    std::memcpy(&a, wire + j, 32);
    std::memcpy(&b, wire + j + 32, 32);
    a = (a - subs) ^ keys;
    b = (b - subs) ^ keys;
    std::memcpy(plain + j, &a, 32);
    std::memcpy(plain + j + 32, &b, 32);
  }
  if (count - j >= 32) {
    std::memcpy(&a, wire + j, 32);
    a = (a - subs) ^ keys;
    std::memcpy(plain + j, &a, 32);
    j += 32;
  }
  for (; (j & 7) != 0 && j < count; ++j) {
    plain[j] = static_cast<uint8_t>(key >> (8 * (j & 7))) ^ static_cast<uint8_t>(wire[j] - sub);
  }
  return j;
}

}  // namespace

// Wire offsets are taken in three widths: single bytes up to an offset that is a multiple of 8,
// where the key repeats whole; blocks of 32 bytes (EncipherBlocks) for long frames; words of 8
// bytes for the rest, so that short frames need no block of key.
[[gnu::always_inline]] inline void Encryptor::EncipherRun(const uint8_t* plain, size_t count,
                                                          size_t at, uint8_t* wire,
                                                          uint8_t add) const {
  const size_t end = at + count;
  size_t i = at;
  for (; i < end && (i & 7) != 0; ++i)
    wire[i] = static_cast<uint8_t>((plain[i - at] ^ keys[i & 7]) + add);
  uint64_t key;
  std::memcpy(&key, keys.data(), 8);
  if (end - i >= 64) i += EncipherBlocks(plain + (i - at), wire + i, end - i, key, add);
  const uint64_t adds = add * kEachByte;
  for (; i + 8 <= end; i += 8) {
    uint64_t word;
    std::memcpy(&word, plain + (i - at), 8);
    word = AddBytes(word ^ key, adds);
    std::memcpy(wire + i, &word, 8);
  }
  for (; i < end; ++i) wire[i] = static_cast<uint8_t>((plain[i - at] ^ keys[i & 7]) + add);
}

void Encryptor::Encrypt(std::span<const uint8_t> plain, std::vector<uint8_t>& out) {
  out.resize(plain.size() + 2);
  EncryptTo(plain.data(), plain.size(), out.data());
}

namespace {

// The frame of a plain frame of n - 2 bytes, n from 12 to 35 (IsShortFrame), enciphered with the
// key block `key` (k[0..7], little-endian) at key index `index`. From 18 bytes on the plain frame
// goes in 16-byte blocks to wire offset 2 on, each with the key turned to its offset: from its
// start, from 16 for a frame of 34 bytes or more, and one ending at its end, written first so
// that the block from the start, whose length field is only masked, stands where they overlap;
// then the index. Below, the index and the length field in one word, then words from offset 4.
// An overlap writes those bytes again with the same values: the plain bytes are apart from the
// wire.
[[gnu::always_inline]] inline void EncipherShort(const uint8_t* plain, size_t n, uint8_t* wire,
                                                 uint64_t key, uint16_t index) {
  const auto add = static_cast<uint8_t>(n);
  const int endTurn = static_cast<int>(n & 7);
  if (n >= 18) {
    const Bytes16 adds = Bytes16{} + add;
    const Bytes16 addsFirst = adds & Bytes16{0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                             0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const Bytes16 fromTwo = TurnedKey(key, 2);  // wire offsets 2 and 18
    // A plain frame of whole blocks needs no block at its end.
    if (n != 18 && n != 34) {
      Store16(wire + n - 16, (Load16(plain + n - 18) ^ TurnedKey(key, endTurn)) + adds);
    }
    if (n >= 34) Store16(wire + 18, (Load16(plain + 16) ^ fromTwo) + adds);
    Store16(wire + 2, (Load16(plain) ^ fromTwo) + addsFirst);
    const auto indexField = static_cast<uint16_t>(index ^ static_cast<uint16_t>(key));
    std::memcpy(wire, &indexField, 2);
    return;
  }
  uint16_t lengthField;
  std::memcpy(&lengthField, plain, 2);
  const uint32_t head =
      (uint32_t{index} | uint32_t{lengthField} << 16) ^ static_cast<uint32_t>(key);
  std::memcpy(wire, &head, 4);
  const uint64_t adds = add * kEachByte;
  uint64_t first, last;
  std::memcpy(&first, plain + 2, 8);
  std::memcpy(&last, plain + n - 10, 8);
  first = AddLowBytes(first ^ std::rotr(key, 32), adds);  // n is below 0x80
  last = AddLowBytes(last ^ std::rotr(key, 8 * endTurn), adds);
  std::memcpy(wire + 4, &first, 8);
  std::memcpy(wire + n - 8, &last, 8);
}

// Where EncryptFrames stands: the frames done, the bytes taken and made, and the generator.
struct FramesAt {
  size_t done = 0;
  size_t from = 0;
  size_t to = 0;
  uint64_t generator = 0;
  uint32_t index = 0;
};

// EncryptFrames' short frames from `at` on, until a frame is not short, `frames` are done or
// `limit` wire bytes are made. Apart, so that its loop calls nothing and keeps its state in
// registers.
[[gnu::noinline]] void EncipherShortFrames(const uint8_t* plain, size_t frames, uint8_t* wire,
                                           size_t limit, uint64_t multiplier, uint64_t addend,
                                           FramesAt& at) {
  const uint8_t* from = plain + at.from;
  uint8_t* to = wire + at.to;
  uint8_t* const end = wire + limit;
  size_t done = at.done;
  uint64_t generator = at.generator;
  uint32_t index = at.index;
  while (done < frames && to < end) {
    uint16_t length;
    std::memcpy(&length, from, 2);
    const size_t n = length + size_t{2};
    if (!IsShortFrame(n)) break;
    EncipherShort(from, n, to, generator, static_cast<uint16_t>(index));
    ++index;
    generator = StepValue(generator, multiplier, addend);
    from += length;
    to += n;
    ++done;
  }
  at.done = done;
  at.from = static_cast<size_t>(from - plain);
  at.to = static_cast<size_t>(to - wire);
  at.generator = generator;
  at.index = index;
}

}  // namespace

void Encryptor::EncryptTo(const uint8_t* plain, size_t length, uint8_t* wire) {
  const size_t n = length + 2;
  if (IsShortFrame(n)) {
    uint64_t key;
    std::memcpy(&key, keys.data(), 8);
    EncipherShort(plain, n, wire, key, static_cast<uint16_t>(keyIndex));
  } else {
    const uint16_t index = static_cast<uint16_t>(keyIndex);
    wire[0] = static_cast<uint8_t>(index) ^ keys[0];
    wire[1] = static_cast<uint8_t>(index >> 8) ^ keys[1];
    wire[2] = plain[0] ^ keys[2];
    wire[3] = plain[1] ^ keys[3];
    EncipherRun(plain + 2, n - 4, 4, wire, static_cast<uint8_t>(n));
  }
  NextKey();
}

size_t Encryptor::EncryptFrames(const uint8_t* plain, size_t frames, uint8_t* wire, size_t limit,
                                size_t& plainBytes, size_t& wireBytes) {
  // The generator in locals while the frames go: a store into the wire may alias any member.
  FramesAt at;
  at.generator = static_cast<uint64_t>(generator_key);
  at.index = static_cast<uint32_t>(keyIndex);
  const auto multiplier = static_cast<uint64_t>(settings_.Multiplier);
  const auto addend = static_cast<uint64_t>(settings_.Addend);
  while (true) {
    EncipherShortFrames(plain, frames, wire, limit, multiplier, addend, at);
    if (at.done == frames || at.to >= limit) break;
    // A frame of another length.
    generator_key = static_cast<int64_t>(at.generator);
    keyIndex = static_cast<int32_t>(at.index);
    std::memcpy(keys.data(), &at.generator, 8);
    uint16_t length;
    std::memcpy(&length, plain + at.from, 2);
    EncryptTo(plain + at.from, length, wire + at.to);
    at.generator = static_cast<uint64_t>(generator_key);
    at.index = static_cast<uint32_t>(keyIndex);
    at.from += length;
    at.to += length + size_t{2};
    ++at.done;
  }
  generator_key = static_cast<int64_t>(at.generator);
  keyIndex = static_cast<int32_t>(at.index);
  std::memcpy(keys.data(), &at.generator, 8);  // little-endian host
  plainBytes = at.from;
  wireBytes = at.to;
  return at.done;
}

void Encryptor::Encrypt(std::span<const std::span<const uint8_t>> pieces,
                        std::vector<uint8_t>& out) {
  if (pieces.size() == 1 && pieces[0].size() >= 2) return Encrypt(pieces[0], out);
  size_t length = 0;
  for (std::span<const uint8_t> piece : pieces) length += piece.size();
  const size_t n = length + 2;
  out.resize(n);
  uint8_t* e = out.data();
  const uint16_t index = static_cast<uint16_t>(keyIndex);
  e[0] = static_cast<uint8_t>(index) ^ keys[0];
  e[1] = static_cast<uint8_t>(index >> 8) ^ keys[1];
  const uint8_t add = static_cast<uint8_t>(n);
  size_t at = 2;  // the wire offset of the piece's first byte
  for (std::span<const uint8_t> piece : pieces) {
    for (; !piece.empty() && at < 4; ++at) {  // the length field is masked alone
      e[at] = piece[0] ^ keys[at];
      piece = piece.subspan(1);
    }
    EncipherRun(piece.data(), piece.size(), at, e, add);
    at += piece.size();
  }
  NextKey();
}

void Encryptor::EncryptInPlace(uint8_t* wire, size_t length) {
  const size_t n = length + 2;
  const uint16_t index = static_cast<uint16_t>(keyIndex);
  wire[0] = static_cast<uint8_t>(index) ^ keys[0];
  wire[1] = static_cast<uint8_t>(index >> 8) ^ keys[1];
  wire[2] ^= keys[2];
  wire[3] ^= keys[3];
  // Each wire byte replaces the plain byte it is made from, so the run reads before it writes.
  EncipherRun(wire + 4, n - 4, 4, wire, static_cast<uint8_t>(n));
  NextKey();
}

std::vector<uint8_t> Encryptor::Encrypt(std::span<const uint8_t> plain) {
  std::vector<uint8_t> out;
  Encrypt(plain, out);
  return out;
}

void Encryptor::DecryptHeader(uint8_t* header) {
  uint32_t word, key;
  std::memcpy(&word, header, 4);
  std::memcpy(&key, keys.data(), 4);
  word ^= key;
  std::memcpy(header, &word, 4);
  // Compared as 16 unsigned bits, so the check holds across the index's wrap.
  const auto index = static_cast<uint16_t>(word);
  if (index != static_cast<uint16_t>(keyIndex)) ThrowDecryptError();
}

void Encryptor::ThrowDecryptError() {
  throw PacketException(static_cast<int32_t>(DisconnectErrorCode::DecryptError), "Decrypt Error");
}

void Encryptor::DecryptInPlace(uint8_t* frame, size_t n) {
  std::memmove(frame, frame + 2, 2);
  const uint8_t sub = static_cast<uint8_t>(n);
  uint64_t key;
  std::memcpy(&key, keys.data(), 8);
  const uint64_t subs = sub * kEachByte;
  const size_t count = n - 4;
  if (IsShortFrame(n)) {  // the frames EncipherShort writes
    // A short frame in words from offset 4, each with the key turned to its offset, and a last
    // word that ends at the frame's end. Every word is read before any is written, since each
    // output lies two bytes before its input; a last word that overlaps the one before writes
    // those bytes again with the same values.
    const uint64_t fromFour = std::rotr(key, 32);  // offsets 4, 12, 20
    const uint64_t atEnd = std::rotr(key, static_cast<int>(8 * (n & 7)));
    uint64_t w0, w1 = 0, w2 = 0, last;
    std::memcpy(&w0, frame + 4, 8);
    if (count >= 16) std::memcpy(&w1, frame + 12, 8);
    if (count >= 24) std::memcpy(&w2, frame + 20, 8);
    std::memcpy(&last, frame + n - 8, 8);
    w0 = SubBytes(w0, subs) ^ fromFour;
    last = SubBytes(last, subs) ^ atEnd;
    std::memcpy(frame + 2, &w0, 8);
    if (count >= 16) {
      w1 = SubBytes(w1, subs) ^ fromFour;
      std::memcpy(frame + 10, &w1, 8);
    }
    if (count >= 24) {
      w2 = SubBytes(w2, subs) ^ fromFour;
      std::memcpy(frame + 18, &w2, 8);
    }
    std::memcpy(frame + n - 10, &last, 8);
  } else {
    DecipherBody(frame, n);
  }
  NextKey();
}

void Encryptor::DecipherBody(uint8_t* frame, size_t n) const {
  const uint8_t sub = static_cast<uint8_t>(n);
  uint64_t key;
  std::memcpy(&key, keys.data(), 8);
  const uint64_t subs = sub * kEachByte;
  // Each output byte lies two before its input, so the forward walk reads before it writes (a
  // block or a word is read whole before it is written). The widths are those of EncipherRun,
  // but for offsets 4 to 7, taken as one half word, and the rest after the last word, taken in
  // halves.
  size_t i = 4;
  if (n >= 8) {
    uint32_t half;
    std::memcpy(&half, frame + 4, 4);
    half = static_cast<uint32_t>(SubBytes(half, subs)) ^ static_cast<uint32_t>(key >> 32);
    std::memcpy(frame + 2, &half, 4);
    i = 8;
  } else {
    for (; i < n; ++i) frame[i - 2] = keys[i & 7] ^ static_cast<uint8_t>(frame[i] - sub);
  }
  if (n - i >= 64) i += DecipherBlocks(frame + i, frame + i - 2, n - i, key, sub);
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, frame + i, 8);
    word = SubBytes(word, subs) ^ key;
    std::memcpy(frame + i - 2, &word, 8);
  }
  // Here i is a multiple of 8 (or n): the key starts again at k[0].
  if (n - i >= 4) {
    uint32_t half;
    std::memcpy(&half, frame + i, 4);
    half = static_cast<uint32_t>(SubBytes(half, subs)) ^ static_cast<uint32_t>(key);
    std::memcpy(frame + i - 2, &half, 4);
    i += 4;
    key >>= 32;
  }
  if (n - i >= 2) {
    uint16_t quarter;
    std::memcpy(&quarter, frame + i, 2);
    quarter = static_cast<uint16_t>(SubBytes(quarter, subs)) ^ static_cast<uint16_t>(key);
    std::memcpy(frame + i - 2, &quarter, 2);
    i += 2;
    key >>= 16;
  }
  if (i < n) frame[i - 2] = static_cast<uint8_t>(key) ^ static_cast<uint8_t>(frame[i] - sub);
}

}  // namespace KVL
