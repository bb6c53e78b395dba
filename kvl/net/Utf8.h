#pragma once
// UTF-8 checks of the message encoding: texts go out only as valid UTF-8, and texts that come in
// invalid are repaired with U+FFFD per bad byte (the rule of KVL::Utf16), so every text the client
// holds is valid.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace KVL::Utf8 {

namespace detail {
// The check from the first word that is not all ASCII on.
bool IsValidFrom(std::string_view bytes, size_t at);
}  // namespace detail

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF). ASCII, which most texts are, is checked here a word at a time.
inline bool IsValid(std::string_view bytes) {
  constexpr uint64_t kHigh8 = 0x8080'8080'8080'8080ull;
  const char* p = bytes.data();
  const size_t n = bytes.size();
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    if ((word & kHigh8) != 0) return detail::IsValidFrom(bytes, i);
  }
  const size_t tail = n - i;
  if (tail == 0) return true;
  bool ascii;
  if (tail >= 4) {  // two words of four that overlap cover the tail
    uint32_t first, last;
    std::memcpy(&first, p + i, 4);
    std::memcpy(&last, p + n - 4, 4);
    ascii = ((first | last) & 0x8080'8080u) == 0;
  } else {
    ascii = ((p[i] | p[i + tail / 2] | p[n - 1]) & 0x80) == 0;
  }
  return ascii || detail::IsValidFrom(bytes, i);
}

// IsValid, out of line.
bool IsValidOutOfLine(std::string_view bytes);

// Whether the `n` bytes at `p`, n at most 16, are all ASCII: two overlapping loads at most.
[[gnu::always_inline]] inline bool IsAsciiShort(const char* p, size_t n) {
  uint64_t bits;
  if (n >= 8) {
    uint64_t first, last;
    std::memcpy(&first, p, 8);
    std::memcpy(&last, p + n - 8, 8);
    bits = first | last;
  } else if (n >= 4) {
    uint32_t first, last;
    std::memcpy(&first, p, 4);
    std::memcpy(&last, p + n - 4, 4);
    bits = first | last;
  } else if (n != 0) {
    bits = static_cast<unsigned char>(p[0] | p[n / 2] | p[n - 1]);
  } else {
    return true;
  }
  return (bits & 0x8080'8080'8080'8080ull) == 0;
}

// IsValid kept small for code that inlines it into much code: up to 16 ASCII bytes are checked in
// two overlapping loads, anything else out of line.
[[gnu::always_inline]] inline bool IsValidSmall(std::string_view bytes) {
  if (bytes.size() <= 16 && IsAsciiShort(bytes.data(), bytes.size())) return true;
  return IsValidOutOfLine(bytes);
}

// The bytes with every malformed byte replaced by U+FFFD.
void AssignRepaired(std::string& out, std::string_view bytes);

}  // namespace KVL::Utf8
