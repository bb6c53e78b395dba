// Replies of the developer notice service: any bytes are read or refused without failing.
#include <cstdint>
#include <string_view>

#include "fx/devscenes/JsonTestScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)JsonTestScript::ReadNoticeText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
