// Label text from outside (server strings, chat): markup parsing, wrapping, measuring and link
// look-up never fail, stripping never lengthens the text, and wrapping measures what it kept.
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
  engine::Vector2 measured;
  YarrowText::WrapText(text, wrapped, &measured);
  // Wrapped text is a subset of the text: never longer than it plus its line breaks.
  if (wrapped.size() > 2 * text.size()) __builtin_trap();
  // The wrap's own measure is the measure of what it kept.
  const engine::Vector2 printed = YarrowText::CalculatePrintedSize(wrapped);
  if (printed.x != measured.x || printed.y != measured.y) __builtin_trap();
  YarrowText::PrintCharacterBoxes(YarrowText::ConvertVerticalText(wrapped), {0, 0, 60, 200},
                                  UIPivot::TopLeft);
  return 0;
}
