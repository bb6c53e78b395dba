#pragma once
// Base64 in the standard alphabet with "=" padding and no line breaks. Decoding takes what the
// platform's decoder takes: white space (blank, tab, CR, LF) anywhere is skipped, the rest must be
// a whole number of 4-character groups, and "=" may only pad the last group.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Base64 {
 public:
  static std::string Encode(std::span<const uint8_t> bytes);
  // None for malformed text.
  static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};
