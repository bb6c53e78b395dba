/*
 * Hashes the bytes in one pass with Nettle and spells the digest in hexadecimal; the text forms
 * view their characters as bytes and end in the same code.
 */
#include "kvl/data/MD5String.h"

#include <nettle/md5.h>

namespace KVL {

MD5String::Digest MD5String::Compute(std::span<const uint8_t> bytes) {
  // A context per call: no shared hasher, so no lock is needed.
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, bytes.size(), bytes.data());
  Digest digest;
  md5_digest(&ctx, digest.size(), digest.data());
  return digest;
}

std::string MD5String::GetHashString(std::span<const uint8_t> bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const Digest digest = Compute(bytes);
  std::string text;
  text.reserve(digest.size() * 2);
  for (uint8_t b : digest) {
    // The high half comes first, so 0xD4 gives "D4".
    text += kHex[b >> 4];
    text += kHex[b & 0x0F];
  }
  return text;
}

std::string MD5String::GetHashString(std::string_view text) {
  // Hashes by length, so a NUL inside the text counts too.
  return GetHashString(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string MD5String::GetHashStringUTF8(std::string_view text) {
  return GetHashString(text);
}

}  // namespace KVL
