#pragma once
// KVL::AbstractFactory<Key, Base, Manager>: a keyed factory singleton. The battle engine registers
// its skill-function classes in one, keyed by skill-effect type, and makes them by key.
// A registered class must be Base or derive from it; the compiler checks that.
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "kvl/data/Singleton.h"
#include "kvl/data/TypeName.h"

namespace KVL {

template <class Key, class Base, class Manager>
class AbstractFactory : public Singleton<Manager> {
 public:
  virtual ~AbstractFactory() = default;

  // Registers C under key; a key registered before fails with std::invalid_argument.
  template <class C>
  requires std::derived_from<C, Base> && std::default_initializable<C>
  void AddFactory(const Key& key) {
    auto [it, added] =
        m_Factories.try_emplace(key, [] { return std::unique_ptr<Base>(std::make_unique<C>()); });
    if (!added)
      throw std::invalid_argument(SimpleTypeName<C>() +
                                  " : an item with the same key has already been added.");
  }

  // A new object of the class registered under key; an unknown key fails with std::out_of_range.
  virtual std::unique_ptr<Base> Create(const Key& key) {
    auto it = m_Factories.find(key);
    if (it == m_Factories.end()) {
      throw std::out_of_range(
          Format("Can't find key({0}) in {1}", KeyText(key), SimpleTypeName<Manager>()));
    }
    return it->second();
  }

 protected:
  std::map<Key, std::function<std::unique_ptr<Base>()>> m_Factories;

 private:
  static std::string KeyText(const Key& key) {
    if constexpr (NamedEnum<Key>) {
      return EnumText::ToString(key);
    } else if constexpr (std::is_enum_v<Key>) {
      return std::to_string(static_cast<std::underlying_type_t<Key>>(key));
    } else {
      return FormatArg(key).ToString();
    }
  }
};

}  // namespace KVL
