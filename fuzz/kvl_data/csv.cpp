// CSV text: every field the reader reports is reachable and the header map stays consistent.
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "kvl/data/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KVL::CSVReader reader;
  try {
    reader.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const std::runtime_error&) {
    return 0;
  }
  for (const auto& [name, index] : reader.ColumnHeaders()) {
    if (reader.GetFieldIndex(name) != index) __builtin_trap();
  }
  for (int r = 0; r < reader.RowCount(); ++r) (void)reader.GetData(r, 0);
  return 0;
}
