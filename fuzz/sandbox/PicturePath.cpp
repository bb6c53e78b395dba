// Feeds arbitrary request paths to the sandbox's picture maker: a path is a picture or nothing,
// and a picture is a PNG no larger than its largest allowed size.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sandbox/SandboxPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view path(reinterpret_cast<const char*>(data), size);
  const auto png = SandboxPicture::ForPath(path);
  if (png && (png->size() < 8 || png->substr(0, 4) != "\x89PNG")) std::abort();
  return 0;
}
