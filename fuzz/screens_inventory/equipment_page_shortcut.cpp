// A shortcut's text turned into the equipment pages' parameters: none, or three or more ints that
// the pages accept, each a number written in the text.
#include <cstdint>
#include <string_view>

#include "screens/inventory/PAGE_EquipmentUpgrade.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ValueArray params = PAGE_EquipmentUpgrade::ParseShortcut(text);
  if (params.empty()) return 0;
  if (params.size() < 3) __builtin_trap();
  for (const AnyValue& value : params) {
    if (value.As<int32_t>() == nullptr) __builtin_trap();
  }
  return 0;
}
