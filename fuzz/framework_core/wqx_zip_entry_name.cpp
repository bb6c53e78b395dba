// Entry names of outside archives: a name kept inside its folder splits and joins back unchanged,
// and never holds a ".." part or starts at the root.
#include <cstdlib>
#include <string>

#include "framework/core/ZipEntryName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  const ZipEntryName parts = ZipEntryName::Parse(name);
  const std::string joined =
      name.find('/') == std::string::npos ? parts.file : parts.folder + "/" + parts.file;
  if (joined != name) std::abort();
  if (parts.inside &&
      (name.starts_with('/') || ("/" + name + "/").find("/../") != std::string::npos))
    std::abort();
  ZipEntryName::MatchesFilter(parts.file, name);
  return 0;
}
