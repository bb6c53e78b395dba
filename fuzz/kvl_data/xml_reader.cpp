// Table XML read forward from outside bytes: nodes come out or a clean XmlReaderException.
#include <cstdint>
#include <span>

#include "kvl/data/XmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    auto reader = KVL::XmlReader::FromBytes(std::span(data, size));
    while (reader->Read()) {
      (void)reader->GetAttribute("IDN");
      (void)reader->Value();
    }
  } catch (const KVL::XmlReaderException&) {
  }
  return 0;
}
