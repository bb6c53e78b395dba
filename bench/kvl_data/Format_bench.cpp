// The composite formatter against snprintf producing the same text.
#include <cstdio>
#include <string>

#include "bench/common/Ratio.h"
#include "kvl/data/Format.h"

namespace {

// Builds one short line of text in each of two loops and compares the last result with this
// constant.
constexpr const char* kExpected = "Lv.42 Name (1,234,567)";

void Format__Composite(benchmark::State& state) {
  std::string text;
  for (auto _ : state) {
    text = KVL::Format("Lv.{0} {1} ({2:N0})", 42, "Name", 1234567);
    qvr::bench::Keep(text);
  }
  qvr::bench::Check(state, text == kExpected, "the text came out wrong");
}
BENCHMARK(Format__Composite);

void Format__Reference(benchmark::State& state) {
  std::string text;
  for (auto _ : state) {
    char buffer[64];
    // The grouped number goes in as ready text because %d puts in no thousands separators; the
    // result is 22 characters, well inside the buffer.
    int n = std::snprintf(buffer, sizeof buffer, "Lv.%d %s (%s)", 42, "Name", "1,234,567");
    text = std::string(buffer, n);
    qvr::bench::Keep(text);
  }
  qvr::bench::Check(state, text == kExpected, "the text came out wrong");
}
BENCHMARK(Format__Reference);

}  // namespace
