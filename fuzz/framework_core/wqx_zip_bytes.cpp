// The one-entry zip byte form from files on devices; whatever unpacks packs and unpacks the same.
#include <cstdlib>

#include "framework/core/WQX_ZIP.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bytes = WQX_ZIP::DecompressByteArray({data, size});
  if (bytes) {
    const auto packed = WQX_ZIP::CompressByteArray(*bytes);
    if (!packed || WQX_ZIP::DecompressByteArray(*packed) != bytes) std::abort();
  }
  return 0;
}
