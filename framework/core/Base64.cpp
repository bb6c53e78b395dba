/*
 * Encode turns each 3 bytes into 4 characters by way of a 24-bit number, and Decode reverses this
 * one character at a time. Both rest on kAlphabet, from which the decoding table is built at
 * compile time.
 */
#include "framework/core/Base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The markers are negative, so they cannot collide with the values 0 to 63.
constexpr int8_t kSkip = -2;
constexpr int8_t kPad = -3;
constexpr int8_t kBad = -1;

constexpr std::array<int8_t, 256> MakeTable() {
  std::array<int8_t, 256> table{};
  // Everything starts as bad, and the steps below overwrite the characters that are accepted.
  for (auto& v : table) v = kBad;
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = kSkip;
  table['='] = kPad;
  return table;
}
constexpr std::array<int8_t, 256> kTable = MakeTable();

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (size_t rest = bytes.size() - i; rest > 0) {
    // The missing bytes count as zero bits: "f" (0x66) becomes 0x660000, whose top two sixes are
    // 25 and 32, giving "Zg==".
    uint32_t v = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t group = 0;
  int filled = 0;   // characters of the current group, padding included
  int padding = 0;  // "=" seen; after one, only "=" and white space may follow
  for (char c : text) {
    // The cast keeps bytes above 127 from becoming negative indices where char is signed.
    int8_t v = kTable[static_cast<unsigned char>(c)];
    if (v == kSkip) continue;
    if (v == kBad) return std::nullopt;
    if (v == kPad) {
      // Padding fills the third or fourth place of a group, never the first two.
      if (filled < 2) return std::nullopt;
      ++padding;
      ++filled;
    } else {
      if (padding > 0) return std::nullopt;
      group = group << 6 | static_cast<uint32_t>(v);
      ++filled;
    }
    if (filled == 4) {
      // Moves a short group up to its full 24 bits: "Zm8=" has 18 bits and shifts by 6, so its two
      // bytes sit at bits 16 and 8.
      group <<= 6 * padding;
      out.push_back(static_cast<uint8_t>(group >> 16));
      if (padding < 2) out.push_back(static_cast<uint8_t>(group >> 8));
      if (padding < 1) out.push_back(static_cast<uint8_t>(group));
      // padding keeps its count, so a further group after a padded one, as in "Zg==Zg==", is
      // refused.
      group = 0;
      filled = 0;
    }
  }
  if (filled != 0) return std::nullopt;
  return out;
}
