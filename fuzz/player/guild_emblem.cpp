// A guild emblem string as the server sends it in guild records. The parser never throws or
// crashes; what it yields, written back, parses to the same five numbers.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "player/PlayerGuildData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const PlayerGuildData::Emblem emblem = PlayerGuildData::ParseGuildEmblem(text);
  const std::string written = PlayerGuildData::CreateGuildEmblem2String(
      emblem.emblem_idx, emblem.emblem_color_idx, emblem.pattern_idx, emblem.pattern_color_idx,
      emblem.background_color_idx);
  if (!(PlayerGuildData::ParseGuildEmblem(written) == emblem)) std::abort();
  return 0;
}
