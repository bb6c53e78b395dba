#pragma once
// Delegate<R(Args...)>: a callback that can be found again in a list and removed, as the
// framework's event tables and observers need. Two delegates are equal when they call the same
// thing:
//   - the same free function;
//   - the same member function on the same object;
//   - copies of one delegate made from any other callable (each such construction is a new
//     identity, so keep the delegate to remove it later).
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}  // NOLINT: implicit, as an empty callback

  Delegate(R (*function)(Args...)) : call_(function) {  // NOLINT
    if (function != nullptr) StoreMethod(function);
  }

  template <class T>
  Delegate(T* object, R (T::*method)(Args...))
      : call_([object, method](Args... args) -> R {
          return (object->*method)(std::forward<Args>(args)...);
        }),
        target_(object) {
    StoreMethod(method);
  }

  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, Args...>)
      Delegate(F function) {  // NOLINT
    if constexpr (std::is_convertible_v<F, R (*)(Args...)>) {
      // A lambda without captures is one function: it keeps that identity.
      auto pointer = static_cast<R (*)(Args...)>(function);
      call_ = pointer;
      StoreMethod(pointer);
    } else {
      call_ = std::move(function);
      serial_ = NextSerial();
    }
  }

  R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }
  explicit operator bool() const { return static_cast<bool>(call_); }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.target_ == b.target_ && a.method_ == b.method_ && a.serial_ == b.serial_ &&
           static_cast<bool>(a.call_) == static_cast<bool>(b.call_);
  }

 private:
  template <class M>
  void StoreMethod(M method) {
    static_assert(sizeof(M) <= sizeof(method_), "member function pointers fit the identity");
    std::memcpy(method_.data(), &method, sizeof(M));
  }
  static uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
  }

  std::function<R(Args...)> call_;
  const void* target_ = nullptr;
  std::array<unsigned char, 16> method_{};
  uint64_t serial_ = 0;
};
