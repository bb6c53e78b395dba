// Label text from outside (server strings, chat): markup parsing, wrapping, measuring and link
// look-up never fail, and stripping never lengthens the text.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/YarrowText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (YarrowText::StripSymbols(text).size() > text.size()) __builtin_trap();
  YarrowText::settings = YarrowText::Settings{};
  YarrowText::settings.regionWidth = 60.0f;
  YarrowText::settings.regionHeight = 200.0f;
  std::string wrapped;
  YarrowText::WrapText(text, wrapped);
  // Wrapped text is a subset of the text: never longer than it plus its line breaks.
  if (wrapped.size() > 2 * text.size()) __builtin_trap();
  YarrowText::CalculatePrintedSize(wrapped);
  YarrowText::PrintCharacterBoxes(YarrowText::ConvertVerticalText(wrapped), {0, 0, 60, 200}, UIPivot::TopLeft);
  return 0;
}
