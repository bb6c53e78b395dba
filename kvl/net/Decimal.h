#pragma once
// KVL::Decimal: the 128-bit decimal of the message encoding, kept in its four-word form (a 96-bit
// magnitude, the scale 0 to 28 in bits 16 to 23 of the flags word and the sign in bit 31). The
// client only carries such values between the wire and the log, so there is no arithmetic.
#include <cstdint>
#include <string>

namespace KVL {

struct Decimal {
  uint32_t lo = 0;
  uint32_t mid = 0;
  uint32_t hi = 0;
  uint32_t flags = 0;

  static constexpr Decimal FromParts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative,
                                     uint8_t scale) {
    return Decimal{lo, mid, hi,
                   (negative ? 0x8000'0000u : 0u) | (static_cast<uint32_t>(scale) << 16)};
  }
  constexpr int Scale() const { return static_cast<int>((flags >> 16) & 0xFF); }
  constexpr bool IsNegative() const { return (flags & 0x8000'0000u) != 0; }

  // Invariant text with every digit of the scale: "-1.50", "0.001",
  // "79228162514264337593543950335".
  std::string ToString() const;

  // The same four words (1.0 and 1.00 differ).
  constexpr bool operator==(const Decimal&) const = default;
};

}  // namespace KVL
