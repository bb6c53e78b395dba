// battle_replay [--seed N] [--fps F] [--update-goldens] FILE.battle.json
//
// Runs the battle that FILE sets up through the headless driver and prints its action log, ending
// with the "=end" line. --update-goldens writes the log beside FILE as FILE's name with ".golden"
// for ".battle.json" instead (the goldens are made at the set-up's own seed). A bad file or a run
// that does not finish prints why on stderr and exits non-zero.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "battle/engine/sim/BattleSetupFile.h"
#include "battle/engine/sim/HeadlessDriver.h"
#include "kvl/data/Log.h"

namespace {

constexpr int kUsage = 2;
constexpr int kBadSetup = 3;
constexpr int kRunFailed = 4;

int Usage(const std::string& why) {
  std::cerr << "battle_replay: " << why << "\n"
            << "usage: battle_replay [--seed N] [--fps F] [--update-goldens] FILE.battle.json\n";
  return kUsage;
}

std::filesystem::path GoldenPath(const std::filesystem::path& setup) {
  std::string name = setup.filename().string();
  const std::string suffix = ".battle.json";
  if (name.size() > suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
    name.resize(name.size() - suffix.size());
  }
  return setup.parent_path() / (name + ".golden");
}

// Writes to a temporary file beside the target and renames it over, so a golden is never half
// written.
bool WriteWhole(const std::filesystem::path& path, const std::string& text, std::string& error) {
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      error = "cannot write " + temp.string();
      std::filesystem::remove(temp);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + " (" + ec.message() + ")";
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  KVL::Log::_LogWarning = [](const std::string& line) { std::cerr << "warning: " << line << "\n"; };
  KVL::Log::_LogError = [](const std::string& line) { std::cerr << "error: " << line << "\n"; };
  std::optional<std::int64_t> seed;
  double fps = 30;
  bool update = false;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--update-goldens") {
      update = true;
    } else if (arg == "--seed" || arg == "--fps") {
      if (i + 1 >= argc) return Usage(std::string(arg) + " needs a value");
      const std::string_view value = argv[++i];
      if (arg == "--seed") {
        std::int64_t v = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (ec != std::errc() || end != value.data() + value.size())
          return Usage("--seed needs an integer");
        seed = v;
      } else {
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), fps);
        if (ec != std::errc() || end != value.data() + value.size() || !(fps >= 1 && fps <= 1000)) {
          return Usage("--fps needs a number from 1 to 1000");
        }
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage("unknown option " + std::string(arg));
    } else if (file.empty()) {
      file = arg;
    } else {
      return Usage("one set-up file only");
    }
  }
  if (file.empty()) return Usage("no set-up file");
  if (update && seed) return Usage("goldens are made at the set-up's own seed; drop --seed");

  std::string error;
  std::optional<BattleSetup> setup = BattleSetupFile::Load(file, error);
  if (!setup) {
    std::cerr << "battle_replay: " << error << "\n";
    return kBadSetup;
  }
  HeadlessDriver::Options options;
  options.fps = fps;
  options.seed = seed;
  HeadlessDriver driver(*setup, options);
  if (!driver.Run(error)) {
    std::cerr << "battle_replay: " << file << ": " << error << "\n";
    return kRunFailed;
  }
  const std::string text = driver.Log().Text();
  if (update) {
    const std::filesystem::path golden = GoldenPath(file);
    if (!WriteWhole(golden, text, error)) {
      std::cerr << "battle_replay: " << error << "\n";
      return kRunFailed;
    }
    std::cerr << "battle_replay: wrote " << golden.string() << "\n";
    return 0;
  }
  std::cout << text;
  return std::cout.good() ? 0 : kRunFailed;
}
