#include "kvl/data/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace KVL {

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string SimpleTypeName(const std::type_info& type) {
  std::string full = DemangledTypeName(type);
  // Template arguments may hold "::" themselves; the simple name is the last part outside them.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < full.size(); ++i) {
    if (full[i] == '<') ++depth;
    if (full[i] == '>') --depth;
    if (depth == 0 && full.compare(i, 2, "::") == 0) start = i + 2;
  }
  return full.substr(start);
}

}  // namespace KVL
