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
#include <cstddef>
#include <cstdint>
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
  // when the run goes. In EncryptorRun.h, with the word arithmetic both directions share.
  class Run;

  // Throws PacketException(DecryptError, "Decrypt Error"), the failure of a header check.
  [[noreturn]] static void ThrowDecryptError();

  int32_t KeyIndex() const { return keyIndex; }
  int64_t GeneratorKey() const { return generator_key; }

 private:
  // Enciphers `count` plain bytes that go on the wire from offset `at` (4 or more) into `wire`.
  void EncipherRun(const uint8_t* plain, size_t count, size_t at, uint8_t* wire, uint8_t add) const;
  // The body of a frame of n bytes, of any length, deciphered in place (offsets 4 on to 2 on).
  [[gnu::noinline]] void DecipherBody(uint8_t* frame, size_t n) const;

  std::array<uint8_t, 8> keys{};
  int64_t generator_key = 0;
  int32_t keyIndex = 0;
  StreamCipherSettings settings_;
};

}  // namespace KVL
