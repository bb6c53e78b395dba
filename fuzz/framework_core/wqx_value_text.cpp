// Typed reading of attribute and parameter texts; an integer that reads writes back and reads the
// same.
#include <cstdlib>

#include "framework/core/ValueText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  bool b;
  double d;
  KVL::DateTime t;
  KVL::Version v;
  ValueText::Read(text, b, error);
  ValueText::Read(text, d, error);
  ValueText::Read(text, t, error);
  ValueText::Read(text, v, error);
  int64_t i, again;
  if (ValueText::Read(text, i, error) &&
      (!ValueText::Read(std::to_string(i), again, error) || again != i))
    std::abort();
  return 0;
}
