#pragma once
// Transparent hashing for maps keyed by std::string, so lookups by std::string_view allocate
// nothing.
#include <functional>
#include <string_view>

namespace KVL {

struct TextKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace KVL
