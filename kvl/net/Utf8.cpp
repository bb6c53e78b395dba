#include "kvl/net/Utf8.h"

#include <cstdint>
#include <cstring>

#include "kvl/data/Utf16.h"

namespace KVL::Utf8 {

bool detail::IsValidFrom(std::string_view bytes, size_t i) {
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    size_t start = i;
    char32_t cp = Utf16::NextCodePoint(bytes, i);
    if (cp == 0xFFFD && i - start == 1) return false;
  }
  return true;
}

bool IsValidOutOfLine(std::string_view bytes) {
  return IsValid(bytes);
}

void AssignRepaired(std::string& out, std::string_view bytes) {
  out.clear();
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      out.push_back(bytes[i++]);
      continue;
    }
    Utf16::AppendCodePoint(out, Utf16::NextCodePoint(bytes, i));
  }
}

}  // namespace KVL::Utf8
