/*
 * Wraps Nettle's DES and CBC routines and turns each failure into a Result with a status and a
 * text. The text-key forms first turn the key text into a block, then hand that block to Encrypt
 * or Decrypt as both key and vector. Each call builds its own key schedule and works on its own
 * copy of the vector, so no state passes from one call to the next.
 */
#include "kvl/data/DesCbc.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include "kvl/data/Utf16.h"

namespace KVL {
namespace {

DesCbc::Result Failure(DesCbc::Status status, std::string error) {
  DesCbc::Result result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

// False for the weak and semi-weak keys; the schedule is set up either way.
bool SetKey(des_ctx& ctx, const DesCbc::Block& key) {
  return des_set_key(&ctx, key.data()) == 1;
}

constexpr const char* kWeakKeyText = "The key is a known weak or semi-weak DES key.";

}  // namespace

DesCbc::Result DesCbc::Encrypt(std::span<const uint8_t> plain, const Block& key, const Block& iv) {
  des_ctx ctx;
  if (!SetKey(ctx, key)) return Failure(Status::WeakKey, kWeakKeyText);
  // Ranges from 1 to 8: 5 input bytes give 3, and 8 give 8 rather than 0, so Decrypt finds a
  // padding count in every output.
  const size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
  std::vector<uint8_t> padded(plain.begin(), plain.end());
  padded.insert(padded.end(), pad, static_cast<uint8_t>(pad));
  Result result;
  result.bytes.resize(padded.size());
  // The CBC routine overwrites the vector with the last cipher block as it runs, so it gets a copy
  // and the caller's stays as it was.
  Block vector = iv;
  cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE,
              vector.data(), padded.size(), result.bytes.data(), padded.data());
  return result;
}

DesCbc::Result DesCbc::Decrypt(std::span<const uint8_t> cipher, const Block& key, const Block& iv) {
  // Must come before the padding check, which reads the last byte and so needs at least one block.
  // It also precedes the key setup, so a bad length is reported even when the key is weak.
  if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) {
    return Failure(Status::BadLength,
                   "The length of the data to decipher is not a whole number of blocks.");
  }
  des_ctx ctx;
  if (!SetKey(ctx, key)) return Failure(Status::WeakKey, kWeakKeyText);
  std::vector<uint8_t> plain(cipher.size());
  Block vector = iv;
  cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE,
              vector.data(), cipher.size(), plain.data(), cipher.data());
  const uint8_t pad = plain.back();
  // The range test comes first: with pad at most 8 and at least 8 bytes of plain text, the loop
  // below can't index before the start. "hello" ends in 03 03 03, so three bytes are compared and
  // removed.
  bool valid = pad >= 1 && pad <= DES_BLOCK_SIZE;
  for (size_t i = 0; valid && i < pad; ++i) valid = plain[plain.size() - 1 - i] == pad;
  if (!valid) return Failure(Status::BadPadding, "The padding is invalid and cannot be removed.");
  plain.resize(plain.size() - pad);
  Result result;
  result.bytes = std::move(plain);
  return result;
}

std::optional<DesCbc::Block> DesCbc::KeyFromText(std::string_view key) {
  // Eight UTF-16 units are required; a character outside the basic plane counts two units but
  // encodes as one '?' byte, so a key holding one has fewer than 8 bytes and no DES form.
  if (Utf16::Length(key) != 8) return std::nullopt;
  Block block{};
  size_t count = 0;
  size_t offset = 0;
  while (offset < key.size()) {
    const char32_t cp = Utf16::NextCodePoint(key, offset);
    // The length check above keeps count inside the 8 bytes, as a code point takes one or two of
    // the 8 units.
    block[count++] = cp < 0x80 ? static_cast<uint8_t>(cp) : static_cast<uint8_t>('?');
    if (cp > 0xFFFF) return std::nullopt;
  }
  return block;
}

DesCbc::Result DesCbc::EncryptWithTextKey(std::span<const uint8_t> plain, std::string_view key) {
  const auto block = KeyFromText(key);
  // The key text is judged before the data, so a bad key text with an empty cipher gives
  // InvalidKey, not BadLength. A text that converts can still be refused later as WeakKey.
  if (!block) return Failure(Status::InvalidKey, "The key must be exactly 8 characters long.");
  return Encrypt(plain, *block, *block);
}

DesCbc::Result DesCbc::DecryptWithTextKey(std::span<const uint8_t> cipher, std::string_view key) {
  const auto block = KeyFromText(key);
  if (!block) return Failure(Status::InvalidKey, "The key must be exactly 8 characters long.");
  return Decrypt(cipher, *block, *block);
}

}  // namespace KVL
