// Base64 decoding of outside text; whatever decodes encodes back to the same bytes.
#include <cstdlib>

#include "framework/core/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto bytes = Base64::Decode(text)) {
    if (Base64::Decode(Base64::Encode(*bytes)) != bytes) std::abort();
  }
  return 0;
}
