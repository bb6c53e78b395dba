#pragma once
// engine::ComponentType: what the engine knows about a component class, made once per class on
// first use: its name, execution order, copy function and named methods, and which per-frame hooks
// it turned out not to override (those components leave the per-frame lists).
//
// A component class declares itself with three optional macros in its body:
//
//   class PAGE_Main : public PageBase {
//     ENGINE_COMPONENT(PAGE_Main, PageBase)          // first in the class; leaves access public
//     ENGINE_REFS(m_Profile, m_Panel, m_Buttons)      // Ref fields (or containers of them)
//     ENGINE_OPTIONAL_REFS(m_Tooltip)                 // Ref fields a template may leave empty
//     ENGINE_METHODS(OnClickShop, PostInit)           // methods reached by name
//     ...
//   };
//
// and, optionally, `static constexpr int kExecutionOrder = -900;` (public; lower runs first, 0 is
// the default). A class is copied for Instantiate with its copy constructor; one that cannot be
// copied cannot be cloned (the clone logs an error and leaves it out).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

class ComponentType {
 public:
  enum Hook : uint8_t { kStart = 1, kUpdate = 2, kLateUpdate = 4 };

  const std::string& name() const { return name_; }
  int executionOrder() const { return executionOrder_; }
  const MethodTable& methods() const { return methods_; }
  bool cloneable() const { return clone_ != nullptr; }
  // A copy of the component's settings, not yet attached to any scene object.
  std::unique_ptr<Component> Clone(const Component& source) const;

  bool Lacks(Hook hook) const { return (absent_ & hook) != 0; }
  void MarkAbsent(Hook hook) const { absent_ |= hook; }

  // Whether a component of this class converts to the class of a key (see detail::TypeKey): the
  // answer of a dynamic_cast, kept for a few keys per class since it depends on the classes only.
  // Unknown: -1, no: 0, yes: 1.
  int KnownIsA(const void* key) const {
    const uintptr_t k = reinterpret_cast<uintptr_t>(key);
    for (size_t i = 0, slot = Slot(k); i < kIsASlots; ++i, slot = (slot + 1) % kIsASlots) {
      const uintptr_t entry = isA_[slot].load(std::memory_order_relaxed);
      if (entry == 0) return -1;
      if ((entry & ~uintptr_t{1}) == k) return static_cast<int>(entry & 1);
    }
    return -1;
  }
  void RememberIsA(const void* key, bool yes) const {
    const uintptr_t k = reinterpret_cast<uintptr_t>(key);
    for (size_t i = 0, slot = Slot(k); i < kIsASlots; ++i, slot = (slot + 1) % kIsASlots) {
      uintptr_t expected = 0;
      if (isA_[slot].compare_exchange_strong(expected, k | (yes ? 1 : 0),
                                             std::memory_order_relaxed) ||
          (expected & ~uintptr_t{1}) == k) {
        return;
      }
    }  // full: later asks for this key cast again
  }

  template <class T>
  static const ComponentType& Of();

  ComponentType(const ComponentType&) = delete;
  ComponentType& operator=(const ComponentType&) = delete;

 private:
  ComponentType() = default;

  std::string name_;
  int executionOrder_ = 0;
  std::unique_ptr<Component> (*clone_)(const Component&) = nullptr;
  MethodTable methods_;
  mutable uint8_t absent_ = 0;
  static constexpr size_t kIsASlots = 16;
  static size_t Slot(uintptr_t key) { return (key >> 3) % kIsASlots; }
  mutable std::atomic<uintptr_t> isA_[kIsASlots] = {};
};

namespace detail {

// One address per class, naming it to ComponentType::KnownIsA (aligned, so the low bit is free).
template <class T>
inline constexpr uint64_t TypeKey = 0;

// The unqualified class name of T, taken from the compiler's function signature text.
std::string TypeNameFromSignature(std::string_view signature);
template <class T>
std::string TypeName() {
  return TypeNameFromSignature(__PRETTY_FUNCTION__);
}

}  // namespace detail

// The unqualified name of a class, as the engine names components (for messages about types).
template <class T>
std::string TypeName() {
  return detail::TypeName<T>();
}

}  // namespace engine

// ---- Declaration macros (see the file comment) ----

#define ENGINE_COMPONENT(Class, Base) \
 public:                              \
  using Self = Class;                 \
  using Super = Base;

#define ENGINE_DETAIL_VISIT_REF(field) ::engine::VisitField(visitor, #field, field);
#define ENGINE_REFS(...)                                   \
  void VisitRefs(::engine::RefVisitor& visitor) override { \
    Super::VisitRefs(visitor);                             \
    ENGINE_FOR_EACH(ENGINE_DETAIL_VISIT_REF, __VA_ARGS__)  \
  }

#define ENGINE_OPTIONAL_REFS(...)                                  \
  void VisitOptionalRefs(::engine::RefVisitor& visitor) override { \
    Super::VisitOptionalRefs(visitor);                             \
    ENGINE_FOR_EACH(ENGINE_DETAIL_VISIT_REF, __VA_ARGS__)          \
  }

#define ENGINE_DETAIL_ADD_METHOD(method) table.template Add<&Self::method>(#method);
#define ENGINE_METHODS(...)                                   \
  static void RegisterMethods(::engine::MethodTable& table) { \
    Super::RegisterMethods(table);                            \
    ENGINE_FOR_EACH(ENGINE_DETAIL_ADD_METHOD, __VA_ARGS__)    \
  }

// ENGINE_FOR_EACH(m, a, b, c) expands to m(a) m(b) m(c), for up to 256 arguments.
#define ENGINE_DETAIL_PARENS ()
#define ENGINE_DETAIL_EXPAND(...) \
  ENGINE_DETAIL_EXPAND4(          \
      ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND4(...) \
  ENGINE_DETAIL_EXPAND3(           \
      ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND3(...) \
  ENGINE_DETAIL_EXPAND2(           \
      ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND2(...) \
  ENGINE_DETAIL_EXPAND1(           \
      ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND1(...) __VA_ARGS__
#define ENGINE_FOR_EACH(macro, ...) \
  __VA_OPT__(ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define ENGINE_DETAIL_FOR_EACH_HELPER(macro, a1, ...) \
  macro(a1) __VA_OPT__(ENGINE_DETAIL_FOR_EACH_AGAIN ENGINE_DETAIL_PARENS(macro, __VA_ARGS__))
#define ENGINE_DETAIL_FOR_EACH_AGAIN() ENGINE_DETAIL_FOR_EACH_HELPER
