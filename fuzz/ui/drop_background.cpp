// Background keys of the drop guide's rows, from servers and design tables.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "ui/UI_DropListItem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string key(reinterpret_cast<const char*>(data), size);
  const std::optional<int> id = UI_DropListItem::BackgroundImageId(key);
  if (!id) return 0;
  // A key that names a number is nothing but that number, and reads back as it when written out.
  if (key.find_first_not_of("-0123456789") != std::string::npos) std::abort();
  if (UI_DropListItem::BackgroundImageId(std::to_string(*id)) != id) std::abort();
  return 0;
}
