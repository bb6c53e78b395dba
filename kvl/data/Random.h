#pragma once
// KVL::Random: the library's xorshift generator. Its exact arithmetic is part of the game: a
// client-simulated battle seeds one from the server's 64-bit seed and draws every chance from it in
// a fixed order, so one seed must always give the same battle.
//
// State step: v ^= v << 21; v ^= v >> 35 (arithmetic); v ^= v << 4, on signed 64-bit values with
// wrap-around. A zero state stays zero forever.
#include <cstdint>

namespace KVL {

class Random {
 public:
  // Seeded from the current local date-time in its 64-bit binary form.
  Random();
  explicit Random(int64_t seed) : value_(seed) {}

  // The shared generator for incidental uses (string-table variants, ad keys, notifications),
  // made at first use with the clock seed. Its sequence depends on the order of all its callers.
  static Random& Instance();

  int64_t Value() const { return value_; }
  void Seed(int64_t seed) { value_ = seed; }

  // One step of the state function, touching no generator.
  static int64_t NextValue(int64_t v);

  // Advances the state and returns its magnitude (the most negative value stays as it is).
  int64_t _Next();
  // 0 to 2,147,483,647.
  int32_t Next();
  // min to max, both included. min == max returns max without advancing the state. With
  // max < min the range is empty: min is returned and the state advances once, as for any other
  // range (a caller passing the bounds of an empty list gets its first index, never a division
  // by zero).
  int32_t NextRange(int32_t min, int32_t max);
  int64_t _NextRange(int64_t min, int64_t max);

 private:
  int64_t value_;
};

}  // namespace KVL
