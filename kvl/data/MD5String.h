#pragma once
// KVL::MD5String: MD5 digests, as raw bytes or as 32 upper-case hexadecimal digits.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace KVL {

class MD5String {
 public:
  using Digest = std::array<uint8_t, 16>;

  static Digest Compute(std::span<const uint8_t> bytes);

  // Two digits per byte, in digest order.
  static std::string GetHashString(std::span<const uint8_t> bytes);
  // Texts are hashed as their UTF-8 bytes (the client's one text encoding), so both forms agree.
  static std::string GetHashString(std::string_view text);
  static std::string GetHashStringUTF8(std::string_view text);
};

}  // namespace KVL
