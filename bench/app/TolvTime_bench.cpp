// TolvTime::REAL_TIME, read many times per frame, against the same date-time plus real-seconds
// addition written out inline. Both read the engine's real time from the same clock.
#include "base/TolvTime.h"
#include "bench/common/Ratio.h"
#include "engine/time/Clock.h"
#include "kvl/testing/allocations/AllocationCounter.h"

namespace {

const KVL::DateTime kServerTime(2024, 5, 6, 12, 0, 0);

void TolvTime__RealTime(benchmark::State& state) {
  static const engine::SteadyClock clock;
  engine::Time::Start(clock);
  TolvTime::Reset();
  TolvTime::set_SERVER_TIME(kServerTime);
  const qvr::testing::AllocationCounter counter;
  KVL::DateTime now;
  for (auto _ : state) {
    now = TolvTime::REAL_TIME();
    qvr::bench::Keep(now);
  }
  const size_t allocations = counter.Count();
  state.counters["allocs"] = static_cast<double>(allocations);
  if (now < kServerTime) state.SkipWithError("the clock went backwards");
  if (allocations != 0) state.SkipWithError("reading the clock allocated");
}
BENCHMARK(TolvTime__RealTime);

void TolvTime__Reference(benchmark::State& state) {
  static const engine::SteadyClock clock;
  engine::Time::Start(clock);
  const double setAt = engine::Time::realtimeSinceStartupAsDouble();
  KVL::DateTime now;
  for (auto _ : state) {
    now = kServerTime.AddSeconds(engine::Time::realtimeSinceStartupAsDouble() - setAt);
    qvr::bench::Keep(now);
  }
  if (now < kServerTime) state.SkipWithError("the clock went backwards");
}
BENCHMARK(TolvTime__Reference);

}  // namespace
