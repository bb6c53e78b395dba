#pragma once
// Benchmarks report against a reference measured in the same run, never in absolute time.
//
// Name a benchmark function <Group>__<Subject> and its reference <Group>__Reference; benchmarks with
// the same group and the same arguments are compared. The shared main prints, after the usual
// table, one line per subject: its real time per iteration as a multiple of the reference's.
//
//   static void Random__NextRange(benchmark::State& state) { ... }
//   static void Random__Reference(benchmark::State& state) { ... }   // the plain loop
//   BENCHMARK(Random__NextRange);
//   BENCHMARK(Random__Reference);
//
// A benchmark can also publish its own ratio as the counter "ratio"; the main prints it as it is.
#include <benchmark/benchmark.h>

namespace qvr::bench {

// Keeps the compiler from dropping a value whose computation is what is being measured.
template <class T>
inline void Keep(T&& value) {
  benchmark::DoNotOptimize(value);
}

}  // namespace qvr::bench
