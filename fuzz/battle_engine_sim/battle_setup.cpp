// Battle set-up text: a set-up either reads or says why, and one that reads builds (or says why)
// and runs a short, bounded battle without fault.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/engine/sim/BattleSetupFile.h"
#include "battle/engine/sim/HeadlessDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<BattleSetup> setup = BattleSetupFile::Parse(
      std::string_view(reinterpret_cast<const char*>(data), size), {}, error);
  if (!setup) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  setup->script.watchdog_frames = std::min<std::int64_t>(setup->script.watchdog_frames, 3000);
  setup->script.watchdog_battle_ms =
      std::min<std::int64_t>(setup->script.watchdog_battle_ms, 120'000);
  HeadlessDriver driver(*setup, {});
  if (!driver.Run(error) && error.empty()) __builtin_trap();
  return 0;
}
