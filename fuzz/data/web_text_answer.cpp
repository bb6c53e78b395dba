// A web-text server's answer: its text comes out, or none, or an exception.
#include <cstdint>
#include <exception>
#include <string_view>

#include "data/LocalizeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    (void)LocalizeManager::WebTextOfAnswer(
        std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
  }
  return 0;
}
