// A server's deck guide image URL turned into the picture's cache path. A path, when there is one,
// lies inside the web image cache's deck guide folder.
#include <cstdint>
#include <string>
#include <string_view>

#include "screens/cards/POPUP_DeckGuide.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view url(reinterpret_cast<const char*>(data), size);
  const std::string path = POPUP_DeckGuide::CachePath(url);
  if (path.empty()) return 0;
  const size_t folder = path.find("DeckGuide/");
  if (folder == std::string::npos) __builtin_trap();
  const std::string_view name = std::string_view(path).substr(folder + 10);
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    __builtin_trap();
  }
  return 0;
}
