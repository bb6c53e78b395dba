// Link targets of texts from the string and design tables and from servers ("kind@id").
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/TooltipManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  const std::optional<TooltipManager::Link> link = TooltipManager::ParseLink(url);
  if (!link || link->kind == TooltipManager::Link::Kind::SkillTag) return 0;
  // A numbered link written out again reads back as the same number.
  const char* kinds[] = {"equip", "card", "skilltag", "skill"};
  const std::string again =
      std::string(kinds[static_cast<int>(link->kind)]) + "@" + std::to_string(link->number);
  const std::optional<TooltipManager::Link> back = TooltipManager::ParseLink(again);
  if (!back || back->kind != link->kind || back->number != link->number) std::abort();
  return 0;
}
