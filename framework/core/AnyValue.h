#pragma once
// AnyValue: one general value of the framework's value arrays (named-event arguments, wait and
// timed-callback parameters, request data, page parameters). Texts given as literals are held as
// std::string. An empty AnyValue is "none".
//
// As<T>() reads the value only when it holds exactly a T: an int does not pass for an enumeration
// or a float. Objects of classes are held by pointer (C*) or by std::shared_ptr<C>; for those,
// Cast<T>() also accepts an object of a class derived from the asked one.
#include <any>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

class AnyValue {
 public:
  AnyValue() = default;
  AnyValue(const char* text)
      : value_(std::string(text != nullptr ? text : "")) {}  // NOLINT: implicit
  template <class T>
  requires(!std::same_as<std::decay_t<T>, AnyValue> &&
           !std::same_as<std::decay_t<T>, const char*> && !std::same_as<std::decay_t<T>, char*> &&
           std::copy_constructible<std::decay_t<T>>)
      AnyValue(T&& value)  // NOLINT(bugprone-forwarding-reference-overload): constrained
      : value_(std::forward<T>(value)) {  // NOLINT: implicit, as an object would be
    using V = std::decay_t<T>;
    if constexpr (std::is_pointer_v<V> && std::is_class_v<std::remove_pointer_t<V>>) {
      // The thrown pointer is what Upcast catches.
      // NOLINTNEXTLINE(misc-throw-by-value-catch-by-reference)
      raise_ = [](const std::any& held) { throw std::any_cast<V>(held); };
    } else if constexpr (IsSharedClassPtr<V>::value) {
      // NOLINTNEXTLINE(misc-throw-by-value-catch-by-reference)
      raise_ = [](const std::any& held) { throw std::any_cast<const V&>(held).get(); };
      owner_ = [](const std::any& held) {
        return std::shared_ptr<const void>(std::any_cast<const V&>(held));
      };
    }
  }

  bool has_value() const { return value_.has_value(); }
  const std::type_info& type() const { return value_.type(); }

  // The value when it is exactly a T, else null.
  template <class T>
  const T* As() const {
    return std::any_cast<T>(&value_);
  }

  // The value as a T: exactly a T, or for T = C* and T = std::shared_ptr<C> a non-null object of C
  // or of a class derived from C. None otherwise.
  template <class T>
  std::optional<T> Cast() const {
    if (const T* exact = As<T>()) {
      if constexpr (std::is_pointer_v<T> || IsSharedPtr<T>::value) {
        if (*exact == nullptr) return std::nullopt;
      }
      return *exact;
    }
    if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>) {
      if (auto* base = Upcast<std::remove_pointer_t<T>>()) return base;
    } else if constexpr (IsSharedPtr<T>::value) {
      using C = typename T::element_type;
      if (C* base = Upcast<C>()) {
        // Shares ownership with the held pointer.
        auto owner = owner_(value_);
        return T(std::const_pointer_cast<void>(owner), base);
      }
    }
    return std::nullopt;
  }

 private:
  template <class T>
  struct IsSharedPtr : std::false_type {};
  template <class T>
  struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
  template <class T>
  struct IsSharedClassPtr : std::false_type {};
  template <class T>
  struct IsSharedClassPtr<std::shared_ptr<T>> : std::is_class<T> {};

  // The language's own derived-to-base conversion of a thrown pointer does the class test, so any
  // class held here converts to any of its public bases without a registry of classes.
  template <class C>
  C* Upcast() const {
    if (raise_ == nullptr) return nullptr;
    try {
      raise_(value_);
    } catch (C* base) {  // NOLINT(misc-throw-by-value-catch-by-reference): the pointer is the point
      return base;
    } catch (...) {
    }
    return nullptr;
  }

  std::any value_;
  void (*raise_)(const std::any&) = nullptr;
  std::shared_ptr<const void> (*owner_)(const std::any&) = nullptr;
};

using ValueArray = std::vector<AnyValue>;
