// The web-text cache file from disk: its entries come out or it is ignored, never a crash.
#include <cstdint>
#include <string_view>

#include "data/LocalizeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto entries = LocalizeManager::ReadWebLocalizeCache(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (entries) {
    for (const auto& entry : *entries) {
      if (entry.language.empty() || entry.key.empty()) __builtin_trap();
    }
  }
  return 0;
}
