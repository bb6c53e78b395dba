#include "kvl/data/Random.h"

#include <cstdint>

#include "kvl/data/DateTime.h"

namespace KVL {

namespace {

// Shifts on the unsigned representation: signed left shifts of negative values and signed
// overflow are undefined in C++, while the algorithm wants two's-complement wrap-around.
uint64_t Bits(int64_t v) {
  return static_cast<uint64_t>(v);
}
int64_t Signed(uint64_t v) {
  return static_cast<int64_t>(v);
}

}  // namespace

Random::Random() : value_(DateTime::Now().ToBinary()) {}

Random& Random::Instance() {
  static Random instance;
  return instance;
}

int64_t Random::NextValue(int64_t v) {
  v = Signed(Bits(v) ^ (Bits(v) << 21));
  v = v ^ (v >> 35);  // arithmetic shift: right shifts of negative values sign-extend in C++20
  v = Signed(Bits(v) ^ (Bits(v) << 4));
  return v;
}

int64_t Random::_Next() {
  value_ = NextValue(value_);
  return value_ < 0 ? Signed(0 - Bits(value_)) : value_;
}

int32_t Random::Next() {
  return static_cast<int32_t>((_Next() / 10) % 2147483648LL);
}

int32_t Random::NextRange(int32_t min, int32_t max) {
  return static_cast<int32_t>(_NextRange(min, max));
}

int64_t Random::_NextRange(int64_t min, int64_t max) {
  if (min == max) return max;
  int64_t r = _Next();
  if (max < min) return min;
  uint64_t span = Bits(max) - Bits(min) + 1;
  if (span != 0 && span <= static_cast<uint64_t>(INT64_MAX)) {
    // The game's arithmetic, with a remainder that takes the dividend's sign.
    return Signed(Bits(min) + Bits((r / 10) % Signed(span)));
  }
  // Only extreme 64-bit bounds get here (the span does not fit in a signed value, or is 2^64
  // and wraps to 0); unsigned arithmetic keeps them defined and inside [min, max].
  uint64_t offset = Bits(r / 10);
  if (span != 0) offset %= span;
  return Signed(Bits(min) + offset);
}

}  // namespace KVL
