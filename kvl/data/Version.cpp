#include "kvl/data/Version.h"

#include <array>

namespace KVL {

std::optional<Version> Version::TryParse(std::string_view text) {
  std::array<int32_t, 4> parts{};
  size_t count = 0;
  size_t i = 0;
  while (true) {
    if (count == parts.size()) return std::nullopt;
    size_t start = i;
    int64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value = value * 10 + (text[i] - '0');
      if (value > INT32_MAX) return std::nullopt;
      ++i;
    }
    if (i == start) return std::nullopt;
    parts[count++] = static_cast<int32_t>(value);
    if (i == text.size()) break;
    if (text[i] != '.') return std::nullopt;
    ++i;
  }
  switch (count) {
    case 2:
      return Version(parts[0], parts[1]);
    case 3:
      return Version(parts[0], parts[1], parts[2]);
    case 4:
      return Version(parts[0], parts[1], parts[2], parts[3]);
    default:
      return std::nullopt;
  }
}

std::string Version::ToString() const {
  std::string text = std::to_string(major_) + '.' + std::to_string(minor_);
  if (build_ >= 0) {
    text += '.' + std::to_string(build_);
    if (revision_ >= 0) text += '.' + std::to_string(revision_);
  }
  return text;
}

}  // namespace KVL
