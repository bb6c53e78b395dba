#include "engine/core/MethodTable.h"

#include "kvl/data/AsciiText.h"

namespace engine {

void MethodTable::Put(Method method) {
  // A derived type registers after its base: its method of the same name replaces the base's.
  auto it = byName_.find(std::string_view(method.name));
  if (it != byName_.end()) {
    it->second = std::move(method);
    return;
  }
  order_.push_back(method.name);
  std::string key = method.name;
  byName_.emplace(std::move(key), std::move(method));
}

const MethodTable::Method* MethodTable::Find(std::string_view name, bool ignoreCase) const {
  auto it = byName_.find(name);
  if (it != byName_.end()) return &it->second;
  if (!ignoreCase) return nullptr;
  for (const std::string& candidate : order_) {
    if (KVL::Ascii::EqualsIgnoreCase(candidate, name))
      return &byName_.find(std::string_view(candidate))->second;
  }
  return nullptr;
}

}  // namespace engine
