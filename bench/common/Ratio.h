#pragma once
// Benchmarks report against a reference measured in the same run, never in absolute time.
//
// Name a benchmark function <Group>__<Subject> and its reference <Group>__Reference; benchmarks
// with the same group and the same arguments are compared. The shared main prints, after the usual
// table, one line per subject: its real time per iteration as a multiple of the reference's.
//
//   static void Random__NextRange(benchmark::State& state) { ... }
//   static void Random__Reference(benchmark::State& state) { ... }   // the plain loop
//   BENCHMARK(Random__NextRange);
//   BENCHMARK(Random__Reference);
//
// A benchmark can also publish its own ratio as the counter "ratio"; the main prints it as it is.
//
// Every benchmark proves that its work happened (a count or a value that must have moved) with
// Check after its loop; a failed check fails the run. A reference also says with Operations how
// much work an iteration holds, so that a reference the optimiser emptied fails the run too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace qvr::bench {

// Fails the run unless `happened`, naming what went missing.
inline bool Check(benchmark::State& state, bool happened, const char* missing) {
  if (!happened) state.SkipWithError(missing);
  return happened;
}

// The least number of operations (calls, element visits) one iteration of a reference makes.
// The main fails a reference that ran faster than 0.1 ns an operation: no machine does that, only
// an optimiser that dropped the work, and every ratio against such a reference is meaningless.
// A reference that declares nothing counts as one operation.
inline void Operations(benchmark::State& state, double perIteration) {
  state.counters["operations"] = perIteration;
}

// Keeps the compiler from dropping a value whose computation is what is being measured.
template <class T>
inline void Keep(T&& value) {
  benchmark::DoNotOptimize(value);
}

// A path in the temporary folder that belongs to this process alone: runs from other build trees
// at the same time must not share files.
inline std::filesystem::path ScratchPath(std::string_view name) {
  return std::filesystem::temp_directory_path() /
         (std::string(name) + "_" + std::to_string(::getpid()));
}

}  // namespace qvr::bench
