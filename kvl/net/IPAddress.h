#pragma once
// KVL::IPAddress: an IPv4 address, the only address form the message encoding can read back.
#include <array>
#include <cstdint>
#include <string>

namespace KVL {

class IPAddress {
 public:
  constexpr IPAddress() = default;  // 0.0.0.0
  constexpr IPAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d) : bytes_{a, b, c, d} {}
  // The four bytes in network order, as on the wire.
  constexpr explicit IPAddress(const std::array<uint8_t, 4>& bytes) : bytes_(bytes) {}

  constexpr const std::array<uint8_t, 4>& GetAddressBytes() const { return bytes_; }
  std::string ToString() const;  // dotted decimal, "127.0.0.1"

  constexpr bool operator==(const IPAddress&) const = default;

 private:
  std::array<uint8_t, 4> bytes_{};
};

}  // namespace KVL
