#include "kvl/net/Utf8.h"

#include <cstdint>
#include <cstring>

#include "kvl/data/Utf16.h"

namespace KVL::Utf8 {

namespace {

// The length of the leading run of ASCII bytes, eight at a time.
size_t AsciiPrefix(std::string_view bytes) {
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t chunk;
    std::memcpy(&chunk, bytes.data() + i, 8);
    if ((chunk & 0x8080'8080'8080'8080ull) != 0) break;
  }
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80) ++i;
  return i;
}

}  // namespace

bool IsValid(std::string_view bytes) {
  size_t i = AsciiPrefix(bytes);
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
