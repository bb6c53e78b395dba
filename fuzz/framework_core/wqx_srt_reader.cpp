// Subtitle texts: any text reads without failing, and its blocks are announced in order.
#include <cstdlib>
#include <string>

#include "framework/core/WQX_SRTReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int open = 0;
  auto handler =
      WQX_SRTReader::Load(std::string_view(reinterpret_cast<const char*>(data), size),
                          [&](const std::string&, WQX_SRTReader::SRTHandler::eApplyType type) {
                            open += type == WQX_SRTReader::SRTHandler::eApplyType::Begin ? 1 : -1;
                            if (open < 0 || open > 1) std::abort();
                          });
  if (handler) {
    // NOLINTBEGIN(cert-flp30-c): times doubling
    for (float t = -1.0f; t < 1e6f; t = t * 2.0f + 2.0f) handler->CheckSubtitle(t);
    // NOLINTEND(cert-flp30-c)
  }
  return 0;
}
