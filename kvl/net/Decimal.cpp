#include "kvl/net/Decimal.h"

#include <algorithm>

namespace KVL {

std::string Decimal::ToString() const {
  // Decimal digits of the 96-bit magnitude, least significant first.
  uint32_t words[3] = {hi, mid, lo};
  std::string digits;
  while (words[0] != 0 || words[1] != 0 || words[2] != 0) {
    uint64_t remainder = 0;
    for (uint32_t& word : words) {
      uint64_t value = (remainder << 32) | word;
      word = static_cast<uint32_t>(value / 10);
      remainder = value % 10;
    }
    digits.push_back(static_cast<char>('0' + remainder));
  }
  int scale = Scale();
  if (static_cast<int>(digits.size()) <= scale) digits.resize(scale + 1, '0');
  std::reverse(digits.begin(), digits.end());
  if (scale > 0) digits.insert(digits.end() - scale, '.');
  if (IsNegative()) digits.insert(digits.begin(), '-');
  return digits;
}

}  // namespace KVL
