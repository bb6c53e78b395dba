// KVL::Random draws against the standard library's 64-bit Mersenne Twister drawing the same range.
#include <cstdint>
#include <random>

#include "bench/common/Ratio.h"
#include "kvl/data/Random.h"

namespace {

// Every draw lands in [1, 10000]: their sum lies between the count and 10,000 times it.
bool InRange(int64_t sum, benchmark::State& state) {
  const int64_t n = static_cast<int64_t>(state.iterations());
  return sum >= n && sum <= n * 10000;
}

void Random__NextRange(benchmark::State& state) {
  KVL::Random random(12345);
  int64_t sum = 0;
  for (auto _ : state) {
    const int32_t value = random.NextRange(1, 10000);
    sum += value;
    qvr::bench::Keep(value);
  }
  qvr::bench::Check(state, InRange(sum, state), "a draw left its range");
}
BENCHMARK(Random__NextRange);

void Random__Reference(benchmark::State& state) {
  std::mt19937_64 engine(12345);  // NOLINT(cert-msc51-cpp): every run the same numbers
  int64_t sum = 0;
  for (auto _ : state) {
    const auto value = static_cast<int32_t>(1 + engine() % 10000);
    sum += value;
    qvr::bench::Keep(value);
  }
  qvr::bench::Check(state, InRange(sum, state), "a draw left its range");
}
BENCHMARK(Random__Reference);

}  // namespace
