#pragma once
// engine::MethodTable: the methods of a component type that can be reached by name: messages
// (SendMessage, BroadcastMessage, event bindings by name) and tasks (StartTask by name). A
// method takes at most one argument; the table converts the MessageArg to it.
//
// Filled once per type from the type's RegisterMethods (see ENGINE_METHODS).
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/MessageArg.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Task;

class MethodTable {
 public:
  struct Method {
    std::string name;
    int arity = 0;
    bool isTask = false;
    // Calls the method on the component with the argument; a task method writes the Task it
    // returns into *taskOut. False when the argument does not fit the parameter.
    bool (*invoke)(Component& target, const MessageArg& arg, void* taskOut) = nullptr;
  };

  template <auto Fn>
  void Add(std::string_view name);

  // The method of that name; with ignoreCase, the first whose name matches in ASCII
  // case-insensitively.
  const Method* Find(std::string_view name, bool ignoreCase = false) const;
  size_t size() const { return byName_.size(); }

 private:
  void Put(Method method);

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, Method, Hash, std::equal_to<>> byName_;
  std::vector<std::string> order_;  // registration order, for case-insensitive look-up
};

namespace detail {

// Converts a message argument to a parameter type. An empty argument gives the type's default.
template <class P>
bool ArgAs(const MessageArg& arg, P& out) {
  if (std::holds_alternative<std::monostate>(arg)) {
    out = P{};
    return true;
  }
  if constexpr (std::is_same_v<P, MessageArg>) {
    out = arg;
    return true;
  } else if constexpr (std::is_same_v<P, float>) {
    if (auto* f = std::get_if<float>(&arg)) return out = *f, true;
    if (auto* i = std::get_if<int>(&arg)) return out = static_cast<float>(*i), true;
    return false;
  } else if constexpr (std::is_pointer_v<P> &&
                       std::is_base_of_v<Object, std::remove_pointer_t<P>>) {
    auto* o = std::get_if<Object*>(&arg);
    if (o == nullptr) return false;
    if (*o == nullptr) return out = nullptr, true;
    out = dynamic_cast<P>(*o);
    return out != nullptr;
  } else if constexpr (std::is_same_v<P, std::string_view>) {
    return false;  // a view would dangle; take std::string or const std::string&
  } else {
    auto* v = std::get_if<P>(&arg);
    if (v == nullptr) return false;
    out = *v;
    return true;
  }
}

template <class F>
struct MethodTraits;
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
  using Class = C;
  using Result = R;
  static constexpr int arity = sizeof...(A);
  using Args = std::tuple<std::decay_t<A>...>;
};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) noexcept> : MethodTraits<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const noexcept> : MethodTraits<R (C::*)(A...)> {};

template <auto Fn>
struct MethodThunk {
  using Traits = MethodTraits<decltype(Fn)>;
  using C = typename Traits::Class;
  using R = typename Traits::Result;
  static_assert(Traits::arity <= 1, "a method reached by name takes at most one argument");

  static bool Call(Component& target, const MessageArg& arg, void* taskOut) {
    C& self = static_cast<C&>(target);
    if constexpr (Traits::arity == 0) {
      Finish(taskOut, [&] { return (self.*Fn)(); });
      return true;
    } else {
      std::tuple_element_t<0, typename Traits::Args> value{};
      if (!ArgAs(arg, value)) return false;
      Finish(taskOut, [&] { return (self.*Fn)(std::move(value)); });
      return true;
    }
  }

  template <class Call>
  static void Finish(void* taskOut, Call&& call) {
    if constexpr (std::is_same_v<R, Task>) {
      *static_cast<R*>(taskOut) = call();
    } else {
      call();
    }
  }
};

}  // namespace detail

template <auto Fn>
void MethodTable::Add(std::string_view name) {
  using Traits = detail::MethodTraits<decltype(Fn)>;
  Put(Method{std::string(name), Traits::arity, std::is_same_v<typename Traits::Result, Task>,
             &detail::MethodThunk<Fn>::Call});
}

}  // namespace engine
