// The picture address of a shop banner as the server sends it: any text gives either no path or a
// file right inside the banner cache folder, its name within 255 bytes, never a crash.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/GlobalData.h"
#include "framework/core/WQX_Path.h"
#include "screens/gacha/UIPageGachaShopBannerContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string address(reinterpret_cast<const char*>(data), size);
  const std::string path = UIPageGachaShopBannerContent::CachePath(address);
  if (path.empty()) return 0;
  const std::filesystem::path folder =
      std::filesystem::path(
          WQX_Path::GetTemporaryCachedPath(std::string(GlobalData::WEBIMAGE_BASE_DIR) + "/" +
                                           UIPageGachaShopBannerContent::BANNER_PATH))
          .lexically_normal();
  const std::filesystem::path file = std::filesystem::path(path).lexically_normal();
  if (file.parent_path() != folder) std::abort();
  if (file.filename().empty() || file.filename() == "." || file.filename() == "..") std::abort();
  if (file.filename().string().size() > 255) std::abort();  // no file system takes a longer name
  std::string scheme = address.substr(0, address.find("://"));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") std::abort();
  return 0;
}
