// Outside shortcut texts ("dungeon|stage|difficulty", from server banners and notices) read by the
// dungeon pages. Every text gives a dungeon, a stage from 1 to 255 (or 0 for no text) and a
// playable difficulty; the preparation page's text gives no parameters or a battle mode.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "screens/dungeons/PAGE_Support.h"
#include "screens/dungeons/PAGE_WorldDungeonMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PAGE_WorldDungeonMap map;
  const ValueArray params = map.ConvertShortcutParams(text);
  if (params.size() < 3 || params[0].As<int32_t>() == nullptr) std::abort();
  const uint8_t* stage = params[1].As<uint8_t>();
  const eDUNGEON_DIFFICULTY* difficulty = params[2].As<eDUNGEON_DIFFICULTY>();
  if (stage == nullptr || difficulty == nullptr) std::abort();
  if (!text.empty() && *stage < 1) std::abort();
  if (*difficulty != eDUNGEON_DIFFICULTY::Normal && *difficulty != eDUNGEON_DIFFICULTY::Hard &&
      *difficulty != eDUNGEON_DIFFICULTY::VeryHard) {
    std::abort();
  }
  PAGE_Support support;
  const ValueArray mode = support.ConvertShortcutParams(text);
  if (mode.size() > 1 || (mode.size() == 1 && mode[0].As<eBattleMode>() == nullptr)) std::abort();
  return 0;
}
