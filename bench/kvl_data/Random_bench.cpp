// KVL::Random draws against the standard library's 64-bit Mersenne Twister drawing the same range.
#include <random>

#include "bench/common/Ratio.h"
#include "kvl/data/Random.h"

namespace {

void Random__NextRange(benchmark::State& state) {
  KVL::Random random(12345);
  for (auto _ : state) qvr::bench::Keep(random.NextRange(1, 10000));
}
BENCHMARK(Random__NextRange);

void Random__Reference(benchmark::State& state) {
  std::mt19937_64 engine(12345);
  for (auto _ : state) qvr::bench::Keep(static_cast<int32_t>(1 + engine() % 10000));
}
BENCHMARK(Random__Reference);

}  // namespace
