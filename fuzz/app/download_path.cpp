// Outside paths (the server's pre-download map) through the folder check: an allowed path
// resolves to a place inside the cache or a data folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/URLData.h"
#include "framework/core/WQX_Path.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::string path(reinterpret_cast<const char*>(data), size);
  if (path.find('\0') != std::string::npos) return 0;
  for (const std::string& candidate : {path, WQX_Path::GetTemporaryCachedPath() + "/" + path}) {
    if (!URLData::IsDownloadPathAllowed(candidate)) continue;
    std::error_code ec;
    const std::string resolved = std::filesystem::weakly_canonical(candidate, ec).string();
    const std::string cache =
        std::filesystem::weakly_canonical(WQX_Path::GetTemporaryCachedPath(), ec).string();
    const std::string data_root =
        std::filesystem::weakly_canonical(WQX_Path::GetDocumentsFilePath(), ec).string();
    if (resolved.rfind(cache + "/", 0) != 0 && resolved.rfind(data_root + "/", 0) != 0)
      std::abort();
  }
  return 0;
}
