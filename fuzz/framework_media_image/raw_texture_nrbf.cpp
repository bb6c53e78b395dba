// Served raw texture records in the object-graph format: any bytes give a record or a clean
// refusal, and a record read writes back to a stream that reads as the same record.
#include <cstdint>
#include <span>
#include <string>

#include "framework/media/image/RawTextureNrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto record = RawTextureNrbf::Read(std::span(data, size), error);
  if (!record) return 0;
  auto again = RawTextureNrbf::Read(RawTextureNrbf::Write(*record), error);
  if (!again || again->_width != record->_width || again->_height != record->_height ||
      again->_format != record->_format || again->_r != record->_r || again->_a != record->_a) {
    __builtin_trap();
  }
  return 0;
}
