// Binary design tables from outside: any bytes either read or fail with an exception.
#include <cstdint>
#include <exception>
#include <span>

#include "kvl/data/XmlBinary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    KVL::XmlBinary table(std::span(data, size), "", false, false, "");
    for (const auto& row : *table.RowList()) (void)row.GetAttribute("IDN");
  } catch (const std::exception&) {
  }
  return 0;
}
