// Main of every benchmark executable: Google Benchmark's console table, then the ratio of each
// subject to the reference of its group (see Ratio.h).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Key {
  std::string group;
  std::string args;
  bool operator<(const Key& other) const {
    return group != other.group ? group < other.group : args < other.args;
  }
};

// "Group__Subject/64/8" -> group "Group", subject "Subject", args "/64/8".
bool SplitName(const std::string& name, Key& key, std::string& subject) {
  size_t slash = name.find('/');
  std::string base = name.substr(0, slash);
  key.args = slash == std::string::npos ? "" : name.substr(slash);
  size_t sep = base.find("__");
  if (sep == std::string::npos) return false;
  key.group = base.substr(0, sep);
  subject = base.substr(sep + 2);
  return !subject.empty();
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      std::string name = run.benchmark_name();
      if (auto it = run.counters.find("ratio"); it != run.counters.end()) {
        own_.emplace_back(name, it->second.value);
      }
      Key key;
      std::string subject;
      if (!SplitName(name, key, subject)) continue;
      Group& group = groups_[key];
      if (subject == "Reference") {
        group.reference = run.GetAdjustedRealTime();
      } else {
        group.subjects.emplace_back(subject, run.GetAdjustedRealTime());
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nRatios against the reference of the same run (lower is faster):\n");
    for (const auto& [key, group] : groups_) {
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
    for (const auto& [name, ratio] : own_) {
      std::printf("  %s: %.2fx (own counter)\n", name.c_str(), ratio);
    }
  }

 private:
  struct Group {
    double reference = 0;
    std::vector<std::pair<std::string, double>> subjects;
  };
  std::map<Key, Group> groups_;
  std::vector<std::pair<std::string, double>> own_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
