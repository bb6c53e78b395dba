// World dungeon stage 3 simulated to its finish through the headless driver, against a plain loop
// that advances six integer gauges through the same number of 1 ms ticks. The simulation must not
// allocate per tick: the run fails when it allocates more than once per hundred ticks.
#include <array>
#include <string>

#include "battle/engine/sim/BattleSetupFile.h"
#include "battle/engine/sim/HeadlessDriver.h"
#include "bench/common/Ratio.h"
#include "kvl/testing/allocations/AllocationCounter.h"

namespace {

const BattleSetup* WorldStage() {
  static const std::optional<BattleSetup> setup = [] {
    std::string error;
    return BattleSetupFile::Load(QVR_SOURCE_DIR "/battle/engine/testdata/world_stage3.battle.json",
                                 error);
  }();
  return setup ? &*setup : nullptr;
}

HeadlessDriver::Options Quiet() {
  HeadlessDriver::Options options;
  options.keep_log = false;
  return options;
}

// The battle time the stage takes, from one run.
std::int64_t StageMs() {
  static const std::int64_t ms = [] {
    const BattleSetup* setup = WorldStage();
    if (setup == nullptr) return std::int64_t{0};
    HeadlessDriver driver(*setup, Quiet());
    std::string error;
    return driver.Run(error) ? driver.battle()->SimMs() : std::int64_t{0};
  }();
  return ms;
}

void WorldStage__Simulate(benchmark::State& state) {
  const BattleSetup* setup = WorldStage();
  if (setup == nullptr || StageMs() == 0) {
    state.SkipWithError("the world stage set-up does not load or run");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessDriver driver(*setup, Quiet());
    std::string error;
    const bool built = driver.Build(error);
    const qvr::testing::AllocationCounter counter;
    state.ResumeTiming();
    if (!built || !driver.Run(error) || !driver.battle()->IsFinished() ||
        driver.battle()->SimMs() != StageMs()) {
      state.SkipWithError(("the stage did not run to its finish: " + error).c_str());
      return;
    }
    const auto allocations = static_cast<std::int64_t>(counter.Count());
    if (allocations * 100 > StageMs()) {
      state.SkipWithError(("the simulation allocates per tick: " + std::to_string(allocations) +
                           " allocations in " + std::to_string(StageMs()) + " ticks")
                              .c_str());
      return;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    qvr::bench::Keep(driver.battle()->Turn_Total);
  }
  state.counters["battle_ms"] = static_cast<double>(StageMs());
}

void WorldStage__Reference(benchmark::State& state) {
  const std::int64_t ticks = StageMs();
  if (ticks == 0) {
    state.SkipWithError("the world stage set-up does not load or run");
    return;
  }
  const std::array<std::int64_t, 6> full = {11'100'000, 9'100'000, 10'000'000,
                                            11'100'000, 9'100'000, 12'500'000};
  for (auto _ : state) {
    std::array<std::int64_t, 6> gauge{};
    std::int64_t fills = 0;
    for (std::int64_t t = 0; t < ticks; ++t) {
      for (std::size_t g = 0; g < gauge.size(); ++g) {
        gauge[g] += 1000;
        if (gauge[g] >= full[g]) {
          gauge[g] = 0;
          ++fills;
        }
      }
      benchmark::DoNotOptimize(gauge);
    }
    if (fills == 0) {
      state.SkipWithError("no gauge filled");
      return;
    }
    qvr::bench::Keep(fills);
  }
}

}  // namespace

BENCHMARK(WorldStage__Simulate)->Unit(benchmark::kMillisecond);
BENCHMARK(WorldStage__Reference)->Unit(benchmark::kMillisecond);
