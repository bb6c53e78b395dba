// Outside XML loaded as the loading-image table, then every row looked up for its own pages with
// the input's last line as the loading parameter. A document that does not parse throws (the
// table loader's contract); anything that parses chooses rows without fault.
#include <cstdint>
#include <exception>
#include <string_view>

#include "app/LoadingImageInfoManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LoadingImageInfoManager& table = LoadingImageInfoManager::Instance();
  try {
    table.ImmediateLoad(text);
  } catch (const std::exception&) {
    return 0;
  }
  const std::string_view param =
      text.substr(text.rfind('\n') == std::string_view::npos ? 0 : text.rfind('\n') + 1);
  for (const LoadingImageInfo& row : table.Values()) {
    for (bool isHide : {false, true})
      (void)table.FindLoadingShow(row.ShowPageName, row.HidePageName, param, isHide);
    (void)LoadingImageInfoManager::CheckValue(row.ParamType, row.Param, param);
  }
  return 0;
}
