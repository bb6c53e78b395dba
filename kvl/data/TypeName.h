#pragma once
// Readable class names for messages ("Can't find key(3) in SkillFactory"): the demangled name
// with its namespaces, or without them (the simple name).
#include <string>
#include <typeinfo>

namespace KVL {

std::string DemangledTypeName(const std::type_info& type);
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
  return SimpleTypeName(typeid(T));
}

}  // namespace KVL
