#pragma once
// Test helper: a name table with the two operations that text reading asks of one (see
// ValueText.h), for test enumerations of this layer and the ones above that cannot use the
// protocol catalogue's tables.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/ValueText.h"
#include "kvl/data/EnumNames.h"

class TestEnumInfo {
 public:
  template <class E>
  static TestEnumInfo Of(std::initializer_list<std::pair<const char*, E>> members) {
    TestEnumInfo info;
    info.bits_ = sizeof(E) * 8;
    info.signed_ = std::is_signed_v<std::underlying_type_t<E>>;
    for (const auto& [name, value] : members) info.members_.push_back({name, static_cast<int64_t>(value)});
    return info;
  }

  std::optional<int64_t> ParseValue(std::string_view text, bool ignoreCase) const {
    int64_t result = 0;
    size_t start = 0;
    while (start <= text.size()) {
      size_t comma = text.find(',', start);
      if (comma == std::string_view::npos) comma = text.size();
      const std::string_view part = ValueText::Trim(text.substr(start, comma - start));
      start = comma + 1;
      if (part.empty()) return std::nullopt;
      int64_t number;
      std::string error;
      if (part.front() == '-' || part.front() == '+' || (part.front() >= '0' && part.front() <= '9')) {
        if (!ValueText::Read(part, number, error) || !Fits(number)) return std::nullopt;
        result |= number;
        continue;
      }
      bool found = false;
      for (const auto& [name, value] : members_) {
        if (ignoreCase ? KVL::EnumText::detail::EqualsIgnoreCase(name, part) : name == part) {
          result |= value, found = true;
          break;
        }
      }
      if (!found) return std::nullopt;
    }
    return result;
  }

  std::string ToText(int64_t value) const {
    for (const auto& [name, member] : members_) {
      if (member == value) return name;
    }
    return std::to_string(value);
  }

 private:
  bool Fits(int64_t v) const {
    if (bits_ == 64) return true;
    return signed_ ? v >= -(int64_t{1} << (bits_ - 1)) && v < (int64_t{1} << (bits_ - 1))
                   : v >= 0 && v < (int64_t{1} << bits_);
  }

  std::vector<std::pair<std::string, int64_t>> members_;
  int bits_ = 32;
  bool signed_ = true;
};

