#include "kvl/net/Encryptor.h"

#include <bit>
#include <cstring>

#include "kvl/net/DisconnectErrorCode.h"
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

// Wire offsets are taken in three widths: single bytes up to an offset that is a multiple of 8,
// where the key repeats whole; blocks of 32 bytes, which the compiler turns into vector code, for
// long frames; words of 8 bytes for the rest, so that short frames need no block of key.
[[gnu::always_inline]] inline void Encryptor::EncipherRun(const uint8_t* plain, size_t count,
                                                          size_t at, uint8_t* wire,
                                                          uint8_t add) const {
  const size_t end = at + count;
  size_t i = at;
  for (; i < end && (i & 7) != 0; ++i)
    wire[i] = static_cast<uint8_t>((plain[i - at] ^ keys[i & 7]) + add);
  if (end - i >= sizeof(KeyBlock)) {
    const KeyBlock block = RepeatedKey();
    for (; i + sizeof block <= end; i += sizeof block) {
      KeyBlock in;
      std::memcpy(in.data(), plain + (i - at), sizeof in);
      for (size_t j = 0; j < sizeof block; ++j)
        in[j] = static_cast<uint8_t>((in[j] ^ block[j]) + add);
      std::memcpy(wire + i, in.data(), sizeof in);
    }
  }
  uint64_t key;
  std::memcpy(&key, keys.data(), 8);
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
// key block `key` (k[0..7], little-endian) at key index `index`: the index and the length field in
// one word, then words from offset 4, each with the key turned to its offset. A last word that
// overlaps the one before writes those bytes again with the same values: the plain bytes are apart
// from the wire.
[[gnu::always_inline]] inline void EncipherShort(const uint8_t* plain, size_t n, uint8_t* wire,
                                                 uint64_t key, uint16_t index) {
  uint16_t lengthField;
  std::memcpy(&lengthField, plain, 2);
  const uint32_t head = (uint32_t{index} | uint32_t{lengthField} << 16) ^ static_cast<uint32_t>(key);
  std::memcpy(wire, &head, 4);
  const size_t count = n - 4;
  const uint64_t adds = static_cast<uint8_t>(n) * kEachByte;
  const uint8_t* from = plain + 2;
  uint8_t* to = wire + 4;
  const auto put = [&](size_t i, uint64_t turned) {
    uint64_t word;
    std::memcpy(&word, from + i, 8);
    word = AddLowBytes(word ^ turned, adds);  // n is below 0x80
    std::memcpy(to + i, &word, 8);
  };
  const uint64_t fromFour = std::rotr(key, 32);  // offsets 4, 12, 20, 28
  size_t i = 0;
  for (; i + 8 <= count; i += 8) put(i, fromFour);
  if (i != count) put(count - 8, std::rotr(key, static_cast<int>(8 * (n & 7))));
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
  size_t done = 0, from = 0, to = 0;
  // The generator in locals while the frames go: a store into the wire may alias any member.
  int64_t generator = generator_key;
  int32_t index = keyIndex;
  const StreamCipherSettings settings = settings_;
  while (done < frames && to < limit) {
    // Short frames in a loop of their own, which calls nothing.
    uint16_t length;
    std::memcpy(&length, plain + from, 2);
    while (IsShortFrame(length + size_t{2})) {
      const size_t n = length + size_t{2};
      EncipherShort(plain + from, n, wire + to, static_cast<uint64_t>(generator),
                    static_cast<uint16_t>(index));
      index = static_cast<int32_t>(static_cast<uint32_t>(index) + 1);
      generator = NextValue(generator, settings);
      from += length;
      to += n;
      if (++done == frames || to >= limit) break;
      std::memcpy(&length, plain + from, 2);
    }
    if (done == frames || to >= limit) break;
    generator_key = generator;
    keyIndex = index;
    std::memcpy(keys.data(), &generator, 8);
    EncryptTo(plain + from, length, wire + to);
    generator = generator_key;
    index = keyIndex;
    from += length;
    to += length + size_t{2};
    ++done;
  }
  generator_key = generator;
  keyIndex = index;
  std::memcpy(keys.data(), &generator, 8);  // little-endian host
  plainBytes = from;
  wireBytes = to;
  return done;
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

Encryptor::KeyBlock Encryptor::RepeatedKey() const {
  KeyBlock block;
  for (size_t j = 0; j < block.size(); ++j) block[j] = keys[j & 7];
  return block;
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
  if (n - i >= sizeof(KeyBlock)) {
    const KeyBlock block = RepeatedKey();
    for (; i + sizeof block <= n; i += sizeof block) {
      KeyBlock in;
      std::memcpy(in.data(), frame + i, sizeof in);
      for (size_t j = 0; j < sizeof block; ++j)
        in[j] = block[j] ^ static_cast<uint8_t>(in[j] - sub);
      std::memcpy(frame + i - 2, in.data(), sizeof in);
    }
  }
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
