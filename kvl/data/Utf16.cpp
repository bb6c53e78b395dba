#include "kvl/data/Utf16.h"

namespace KVL::Utf16 {

char32_t NextCodePoint(std::string_view s, size_t& offset) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(offset);
  if (b0 < 0x80) {
    ++offset;
    return b0;
  }
  int length;
  char32_t cp;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++offset;
    return 0xFFFD;
  }
  if (offset + length > s.size()) {
    ++offset;
    return 0xFFFD;
  }
  for (int i = 1; i < length; ++i) {
    unsigned char b = byte(offset + i);
    if ((b & 0xC0) != 0x80) {
      ++offset;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++offset;
    return 0xFFFD;
  }
  offset += length;
  return cp;
}

void AppendCodePoint(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

size_t Length(std::string_view s) {
  size_t units = 0;
  size_t i = 0;
  while (i < s.size()) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {  // the common case, without decoding
      ++i;
      ++units;
      continue;
    }
    units += NextCodePoint(s, i) >= 0x10000 ? 2 : 1;
  }
  return units;
}

std::u16string FromUtf8(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    char32_t cp = NextCodePoint(s, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t u = s[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      AppendCodePoint(out, cp);
      ++i;
    } else {
      AppendCodePoint(out, u);  // lone surrogates become U+FFFD there
    }
  }
  return out;
}

std::string FromUnit(char16_t unit) {
  std::string out;
  AppendCodePoint(out, unit);
  return out;
}

std::string_view Prefix(std::string_view s, size_t units) {
  size_t i = 0;
  size_t count = 0;
  while (i < s.size()) {
    size_t next = i;
    size_t width = NextCodePoint(s, next) >= 0x10000 ? 2 : 1;
    if (count + width > units) break;
    count += width;
    i = next;
  }
  return s.substr(0, i);
}

}  // namespace KVL::Utf16
