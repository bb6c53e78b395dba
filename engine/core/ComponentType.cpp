/*
 * Copies components through the function stored for their class, and cuts a short class name out
 * of the compiler's signature text.
 */
#include "engine/core/ComponentType.h"

#include "engine/core/Component.h"

namespace engine {

std::unique_ptr<Component> ComponentType::Clone(const Component& source) const {
  // clone_ is null for a class that cannot be copied, so callers must test cloneable() first.
  return clone_(source);
}

}  // namespace engine

namespace engine::detail {

std::string TypeNameFromSignature(std::string_view signature) {
  // GCC: "... [with T = ns::Name; std::string = ...]"; clang: "... [T = ns::Name]".
  size_t start = signature.find("T = ");
  if (start == std::string_view::npos) return std::string(signature);
  start += 4;
  size_t end = start;
  int depth = 0;
  for (; end < signature.size(); ++end) {
    char c = signature[end];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    // A ; or ] inside brackets belongs to the template arguments and does not end the name.
    if (depth == 0 && (c == ';' || c == ']')) break;
  }
  std::string_view full = signature.substr(start, end - start);
  // Drop the namespaces (outside template arguments).
  size_t cut = 0;
  depth = 0;
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    char c = full[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    // The last :: outside brackets wins: for a::List<b::Item> cut ends at 3, which leaves
    // List<b::Item>.
    if (depth == 0 && c == ':' && full[i + 1] == ':') cut = i + 2;
  }
  return std::string(full.substr(cut));
}

}  // namespace engine::detail
