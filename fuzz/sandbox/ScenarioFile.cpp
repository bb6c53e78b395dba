// Reads arbitrary text as a scenario file: it is taken or refused with Scenario::Error, never
// anything else.
#include <cstdint>
#include <string_view>

#include "sandbox/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    Scenario::Parse(std::string_view(reinterpret_cast<const char*>(data), size), ".");
  } catch (const Scenario::Error&) {
  }
  return 0;
}
