// Outside XML text through SafeLoad; a document that loads saves and loads again to the same text.
#include <cstdlib>

#include "engine/core/Log.h"
#include "framework/core/WQX_XML.h"
#include "framework/core/XmlRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetHook([](const std::string&, const std::string&, engine::LogType) {});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto doc = WQX_XML::SafeLoad(text);
  if (!doc) return 0;
  const std::string saved = XmlRecord::DocumentText(*doc);
  auto again = WQX_XML::SafeLoad(saved);
  if (!again || XmlRecord::DocumentText(*again) != saved) std::abort();
  return 0;
}
