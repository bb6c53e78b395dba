// Outside colour texts (string-table content) read as colour codes, presets and grade colours.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/UIColor.h"
#include "kvl/testing/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)UIColor::GetColor(text);
  if (text.find('\0') != std::string::npos) return 0;
  LoadStringTable({{"TEXTCOLORCODE_PreSet_Green", text},
                   {"TEXTCOLORCODE_CardGrade_1", text},
                   {"COLORCODE_CardGrade_1", text},
                   {"COLORCODE_Card_Star_1", text}});
  (void)UIColor::GetColorizePreSetString("x", UIColor::eCOLOR_PRE_SET::Green);
  (void)UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::Green);
  (void)UIColor::GetColorizeCardString("name", 1, true);
  (void)UIColor::GetColorizeCardString("name", 1, false);
  (void)UIColor::GetCardStarColor(3, false);
  return 0;
}
