#include "kvl/data/LowerCase.h"

#include <unicode/uchar.h>

#include "kvl/data/Utf16.h"

namespace KVL {

std::string LowerCase(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t offset = 0;
  while (offset < utf8.size()) {
    const unsigned char c = static_cast<unsigned char>(utf8[offset]);
    if (c < 0x80) {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      ++offset;
      continue;
    }
    const char32_t cp = Utf16::NextCodePoint(utf8, offset);
    Utf16::AppendCodePoint(out, static_cast<char32_t>(u_tolower(static_cast<UChar32>(cp))));
  }
  return out;
}

char16_t LowerCaseUnit(char16_t unit) {
  if (unit >= 0xD800 && unit <= 0xDFFF) return unit;
  return static_cast<char16_t>(u_tolower(unit));
}

}  // namespace KVL
