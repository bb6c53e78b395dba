// The composite formatter against snprintf producing the same text.
#include <cstdio>
#include <string>

#include "bench/common/Ratio.h"
#include "kvl/data/Format.h"

namespace {

void Format__Composite(benchmark::State& state) {
  for (auto _ : state) qvr::bench::Keep(KVL::Format("Lv.{0} {1} ({2:N0})", 42, "Name", 1234567));
}
BENCHMARK(Format__Composite);

void Format__Reference(benchmark::State& state) {
  for (auto _ : state) {
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "Lv.%d %s (%s)", 42, "Name", "1,234,567");
    qvr::bench::Keep(std::string(buffer, n));
  }
}
BENCHMARK(Format__Reference);

}  // namespace
