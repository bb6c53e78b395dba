#pragma once
// engine::Ref<T>: a non-owning reference to an engine object that reads as null once the object is
// destroyed. Game code keeps scene things in Refs, never in raw pointers.
//
// RefVisitor walks the Refs a component declares (ENGINE_REFS), so that cloning, remapping and the
// "every template field is bound" check share one list.
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class RefBase {
 public:
  RefBase() = default;
  RefBase(const RefBase& other) : object_(other.object_), life_(other.life_) {
    detail::Retain(life_);
  }
  RefBase(RefBase&& other) noexcept : object_(other.object_), life_(other.life_) {
    other.object_ = nullptr;
    other.life_ = nullptr;
  }
  RefBase& operator=(const RefBase& other) {
    if (this != &other) {
      detail::Retain(other.life_);
      detail::Release(life_);
      object_ = other.object_;
      life_ = other.life_;
    }
    return *this;
  }
  RefBase& operator=(RefBase&& other) noexcept {
    if (this != &other) {
      detail::Release(life_);
      object_ = other.object_;
      life_ = other.life_;
      other.object_ = nullptr;
      other.life_ = nullptr;
    }
    return *this;
  }
  ~RefBase() { detail::Release(life_); }

  // The object, or null when unset or destroyed.
  Object* object() const { return life_ != nullptr && life_->alive ? object_ : nullptr; }
  // Points the reference elsewhere without a type check: the target must have the dynamic type the
  // typed Ref expects (used by remapping, which swaps an object for its copy).
  void RetargetUnchecked(Object* target) { Assign(target); }

 protected:
  explicit RefBase(Object* target) { Assign(target); }
  void Assign(Object* target) {
    detail::Life* life = target != nullptr ? target->life_ : nullptr;
    detail::Retain(life);
    detail::Release(life_);
    object_ = target;
    life_ = life;
  }

 private:
  Object* object_ = nullptr;
  detail::Life* life_ = nullptr;
};

// T may be incomplete where a Ref<T> field is declared (components that refer to each other).
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                // NOLINT: implicit, as a pointer would be
  Ref(T* target) : RefBase(target) {}   // NOLINT
  Ref(T& target) : RefBase(&target) {}  // NOLINT
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : RefBase(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine::Object");
    return static_cast<T*>(object());
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return object() != nullptr; }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.object() == nullptr; }
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    return a.object() == b.object();
  }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
};

// Receives each declared Ref field of a component.
class RefVisitor {
 public:
  virtual void Visit(std::string_view field, RefBase& ref) = 0;

 protected:
  ~RefVisitor() = default;
};

namespace detail {
template <class T>
inline constexpr bool kAlwaysFalse = false;
}  // namespace detail

// Visits one declared field: a Ref, a container or map of them, or a value with its own
// VisitRefs(RefVisitor&) (an event binding, a record holding Refs).
template <class T>
void VisitField(RefVisitor& visitor, std::string_view field, T& value) {
  if constexpr (std::is_base_of_v<RefBase, T>) {
    visitor.Visit(field, value);
  } else if constexpr (requires { value.VisitRefs(visitor); }) {
    value.VisitRefs(visitor);
  } else if constexpr (requires { typename T::mapped_type; }) {
    for (auto& entry : value) VisitField(visitor, field, entry.second);
  } else if constexpr (requires {
                         value.begin();
                         value.end();
                       }) {
    for (auto& element : value) VisitField(visitor, field, element);
  } else if constexpr (requires {
                         value.has_value();
                         *value;
                       }) {
    if (value.has_value()) VisitField(visitor, field, *value);
  } else {
    static_assert(detail::kAlwaysFalse<T>, "this field holds no engine::Ref");
  }
}

}  // namespace engine
