// Main of every benchmark executable: Google Benchmark's console table, then the ratio of each
// subject to the reference of its group (see Ratio.h). A benchmark run with repetitions counts
// with the median of its repetitions. The program fails when a benchmark reported an error (its
// work did not happen) or when a reference ran faster than its declared operations allow (the
// optimiser dropped its work; see Ratio.h), so that the smoke run in CTest catches it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Faster than any machine runs one operation (see Ratio.h's Operations).
constexpr double kLeastSecondsPerOperation = 1e-10;

struct Key {
  std::string group;
  std::string args;
  bool operator<(const Key& other) const {
    return group != other.group ? group < other.group : args < other.args;
  }
};

// "Group__Subject/64/8" -> group "Group", subject "Subject", args "/64/8". Google Benchmark's own
// suffixes ("/repeats:5", "/min_time:0.100") are no arguments.
bool SplitName(const std::string& name, Key& key, std::string& subject) {
  size_t slash = name.find('/');
  std::string base = name.substr(0, slash);
  key.args.clear();
  for (size_t at = slash; at != std::string::npos;) {
    const size_t next = name.find('/', at + 1);
    const std::string part = name.substr(at, next == std::string::npos ? next : next - at);
    if (part.find(':') == std::string::npos) key.args += part;
    at = next;
  }
  size_t sep = base.find("__");
  if (sep == std::string::npos) return false;
  key.group = base.substr(0, sep);
  subject = base.substr(sep + 2);
  return !subject.empty();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) errors_.push_back(run.benchmark_name() + ": " + run.error_message);
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.run_name.str();
      Measured& measured = measured_[name];
      // In seconds: a benchmark may choose its own time unit.
      measured.times.push_back(run.GetAdjustedRealTime() /
                               benchmark::GetTimeUnitMultiplier(run.time_unit));
      if (auto it = run.counters.find("ratio"); it != run.counters.end()) {
        measured.ratios.push_back(it->second.value);
      }
      if (auto it = run.counters.find("operations"); it != run.counters.end()) {
        measured.operations = std::max(measured.operations, it->second.value);
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::map<Key, Group> groups;
    for (const auto& [name, measured] : measured_) {
      Key key;
      std::string subject;
      if (!SplitName(name, key, subject)) continue;
      Group& group = groups[key];
      if (subject == "Reference") {
        group.reference = Median(measured.times);
        if (group.reference < measured.operations * kLeastSecondsPerOperation) {
          errors_.push_back(name + ": the reference ran faster than its " +
                            std::to_string(static_cast<int64_t>(measured.operations)) +
                            " operations can: the optimiser dropped its work");
        }
      } else {
        group.subjects.emplace_back(subject, Median(measured.times));
      }
    }
    std::printf("\nRatios against the reference of the same run (lower is faster):\n");
    for (const auto& [key, group] : groups) {
      for (const auto& [subject, time] : group.subjects) {
        if (group.reference > 0) {
          std::printf("  %s__%s%s: %.2fx reference\n", key.group.c_str(), subject.c_str(),
                      key.args.c_str(), time / group.reference);
        } else {
          std::printf("  %s__%s%s: no reference measured\n", key.group.c_str(), subject.c_str(),
                      key.args.c_str());
        }
      }
    }
    for (const auto& [name, measured] : measured_) {
      if (measured.ratios.empty()) continue;
      std::printf("  %s: %.2fx (own counter)\n", name.c_str(), Median(measured.ratios));
    }
    for (const std::string& error : errors_) std::printf("  FAILED %s\n", error.c_str());
  }

  bool Failed() const { return !errors_.empty(); }

 private:
  struct Measured {
    std::vector<double> times;   // one per repetition
    std::vector<double> ratios;  // the benchmark's own "ratio" counter, one per repetition
    double operations = 1;       // a reference's declared operations an iteration
  };
  struct Group {
    double reference = 0;
    std::vector<std::pair<std::string, double>> subjects;
  };
  std::map<std::string, Measured> measured_;
  std::vector<std::string> errors_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.Failed() ? 1 : 0;
}
