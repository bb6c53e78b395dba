#include "engine/core/MethodTable.h"

namespace engine {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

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
    if (EqualsIgnoreCase(candidate, name)) return &byName_.find(std::string_view(candidate))->second;
  }
  return nullptr;
}

}  // namespace engine
