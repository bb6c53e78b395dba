// Server-sent tables arrive LZF-compressed: any bytes decode within the cap or fail cleanly.
#include <cstdint>
#include <span>

#include "kvl/data/CLZF2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto output = KVL::CLZF2::Decompress(std::span(data, size), 1 << 20);
    if (output.empty()) __builtin_trap();  // a stream that decodes has at least one byte
  } catch (const KVL::LzfException&) {
  }
  return 0;
}
