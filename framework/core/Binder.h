#pragma once
// Binder<BindType>: a singleton registry of named observers. A derived binder (BindType) publishes
// its observers with Subscribe; other code binds setters to them by name.
//
//   class PlayerBinder : public Binder<PlayerBinder> {
//    public:
//     PlayerBinder() { gold = Subscribe<int>("gold"); }
//     std::shared_ptr<Observer<int>> gold;
//   };
//   PlayerBinder::Instance().Bind<int>("gold", [&](int g) { label.text = std::to_string(g); });
//
// Asking for a name under which an observer of another type is kept throws std::invalid_argument.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/core/Debug.h"
#include "framework/core/Observer.h"
#include "kvl/data/Singleton.h"

template <class BindType>
class Binder : public KVL::Singleton<BindType> {
 public:
  // Adds a callback to the named observer that hands its value to setter on every write.
  // None, with an error, when no observer has that name.
  template <class T>
  std::shared_ptr<Observer<T>> Bind(std::string_view name, std::function<void(const T&)> setter) {
    auto found = mObserverDic.find(name);
    if (found == mObserverDic.end()) {
      Debug::LogErrorFormat("No Observer<T> named '{0}' could be found.", name);
      return nullptr;
    }
    std::shared_ptr<Observer<T>> observer = Typed<T>(found->second, name);
    // The callback lives in the observer's own list, so the observer outlives every call of it.
    Observer<T>* self = observer.get();
    observer->AddValueChanged(
        IObservable::Action([self, setter = std::move(setter)] { setter(self->Value()); }));
    observer->PushBoundAction(observer->GetLastInvocation());
    return observer;
  }

  // Takes the most recent bound callback off the named observer; nothing for an unknown name or
  // an observer without bound callbacks.
  void UnBind(std::string_view name) {
    auto found = mObserverDic.find(name);
    if (found == mObserverDic.end()) return;
    if (IObservable::Action bound = found->second->PopBoundAction())
      found->second->RemoveValueChanged(bound);
  }

 protected:
  Binder() = default;

  template <class T>
  std::shared_ptr<Observer<T>> Subscribe(std::string_view name) {
    auto found = mObserverDic.find(name);
    if (found != mObserverDic.end()) return Typed<T>(found->second, name);
    auto observer = std::make_shared<Observer<T>>();
    mObserverDic.emplace(std::string(name), observer);
    return observer;
  }
  void Subscribe(std::string_view name, std::shared_ptr<IObservable> observer) {
    if (!observer || mObserverDic.find(name) != mObserverDic.end()) return;
    mObserverDic.emplace(std::string(name), std::move(observer));
  }
  bool Unsubscribe(std::string_view name) {
    auto found = mObserverDic.find(name);
    if (found == mObserverDic.end()) return false;
    mObserverDic.erase(found);
    return true;
  }

 private:
  template <class T>
  static std::shared_ptr<Observer<T>> Typed(const std::shared_ptr<IObservable>& observable,
                                            std::string_view name) {
    auto typed = std::dynamic_pointer_cast<Observer<T>>(observable);
    if (!typed)
      throw std::invalid_argument("The observer named '" + std::string(name) +
                                  "' holds another type");
    return typed;
  }

  std::map<std::string, std::shared_ptr<IObservable>, std::less<>> mObserverDic;
};
