#pragma once
// Observer<T>: an observable value. Every write runs the change callbacks in the order they were
// added, also when the value did not change; a write made by a change callback while the first
// write is still running is ignored, so the value stays the first one written.
//
// IObservable is the typeless face that Binder keeps. Setting a general value of another type
// than T (or none) throws std::invalid_argument.
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/AnyValue.h"
#include "framework/core/Delegate.h"

class IObservable {
 public:
  using Action = Delegate<void()>;

  virtual ~IObservable() = default;
  virtual void AddValueChanged(const Action& callback) = 0;
  // Removes the last registration of the callback.
  virtual void RemoveValueChanged(const Action& callback) = 0;
  virtual AnyValue GetValue() const = 0;
  virtual void SetValue(const AnyValue& value) = 0;
  // The change callback added most recently (empty when there is none).
  virtual Action GetLastInvocation() const = 0;

  // The callbacks a binder added, most recent last.
  virtual void PushBoundAction(const Action& callback) = 0;
  // Takes the most recent bound callback off the stack; empty when there is none.
  virtual Action PopBoundAction() = 0;
};

template <class T>
class Observer : public IObservable {
 public:
  Observer() : ValueChanged{Action([] {})} {}
  explicit Observer(T initial) : Observer() { value = std::move(initial); }

  const T& Value() const { return value; }
  void set_Value(T newValue) {
    if (isSetting) return;
    isSetting = true;
    value = std::move(newValue);
    // Callbacks added or removed while running do not change this round.
    const std::vector<Action> callbacks = ValueChanged;
    for (const Action& callback : callbacks) callback();
    isSetting = false;
  }
  operator const T&() const { return value; }  // NOLINT: implicit, as the value itself

  AnyValue GetValue() const override { return AnyValue(value); }
  void SetValue(const AnyValue& general) override {
    const T* typed = general.As<T>();
    if (typed == nullptr)
      throw std::invalid_argument("Observer: the value is not of the observer's type");
    set_Value(*typed);
  }

  void AddValueChanged(const Action& callback) override { ValueChanged.push_back(callback); }
  void RemoveValueChanged(const Action& callback) override {
    auto last = std::find(ValueChanged.rbegin(), ValueChanged.rend(), callback);
    if (last != ValueChanged.rend()) ValueChanged.erase(std::next(last).base());
  }
  int GetInvokeListLength() const { return static_cast<int>(ValueChanged.size()); }
  Action GetLastInvocation() const override {
    return ValueChanged.empty() ? Action() : ValueChanged.back();
  }
  void RemoveAllEvents() { ValueChanged.clear(); }

  void PushBoundAction(const Action& callback) override { actionStack.push_back(callback); }
  Action PopBoundAction() override {
    if (actionStack.empty()) return {};
    Action top = std::move(actionStack.back());
    actionStack.pop_back();
    return top;
  }

 private:
  T value{};
  bool isSetting = false;
  std::vector<Action> ValueChanged;
  std::vector<Action> actionStack;
};
