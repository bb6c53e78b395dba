/*
 * Lower-cases UTF-8 text in an ASCII pass first, and starts again by code point through ICU only
 * when that pass meets a byte of 0x80 or above.
 */
#include "kvl/data/LowerCase.h"

#include <unicode/uchar.h>

#include "kvl/data/Utf16.h"

namespace KVL {

// Without a branch a character: keys mix cases at no foreseeable place.
bool LowerCaseAscii(std::string_view text, char* out) {
  unsigned char seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    seen |= c;
    // The cast wraps characters below 'A' to large values ('@' gives 255), so one compare tests
    // both ends of the range. Shifted by 5, the flag is 0x20: 'A' 0x41 becomes 'a' 0x61.
    const unsigned char upper = static_cast<unsigned char>(c - 'A') < 26 ? 1 : 0;
    out[i] = static_cast<char>(c | (upper << 5));
  }
  return seen < 0x80;
}

std::string LowerCase(std::string_view utf8) {
  std::string out(utf8.size(), '\0');
  if (LowerCaseAscii(utf8, out.data())) return out;
  out.clear();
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
