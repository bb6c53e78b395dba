// Outside XML loaded as the application-property table. A document that does not parse throws
// (the table loader's contract); anything that parses loads with defaults for what does not read.
#include <cstdint>
#include <exception>
#include <string_view>

#include "base/AppPropertyInfoManager.h"
#include "base/GlobalData.h"
#include "kvl/data/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  AppPropertyInfoManager& table = AppPropertyInfoManager::Instance();
  try {
    table.ImmediateLoad(text);
  } catch (const std::exception&) {
    return 0;
  }
  (void)table.DebugInfo();
  (void)GlobalData::g_LoginAllowFlag();
  (void)GlobalData::g_DefaultLocalize();
  (void)GlobalData::BundleId2AppId(text.substr(0, 64));
  return 0;
}
