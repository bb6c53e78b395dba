/*
 * Runs widget event entries, each either a stored callback or a method looked up by name on a
 * component when it is needed. The callback wins if both are set. Ids from a shared counter let a
 * caller remove an entry later.
 */
#include "engine/ui/EventDelegate.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"

EventDelegate::EventDelegate(Callback callback, bool oneShot)
    : oneShot(oneShot), callback_(std::move(callback)), id_(nextId_++) {}

EventDelegate::EventDelegate(engine::Component* target, std::string methodName, bool oneShot)
    : oneShot(oneShot), target(target), methodName(std::move(methodName)), id_(nextId_++) {}

bool EventDelegate::isValid() const {
  if (callback_) return true;
  engine::Component* t = target.get();
  return t != nullptr && t->type().methods().Find(methodName) != nullptr;
}

bool EventDelegate::Execute() const {
  if (callback_) {
    callback_();
    return true;
  }
  engine::Component* t = target.get();
  // A target that is gone is passed over without a warning; a missing or task method is logged.
  if (t == nullptr) return false;
  const engine::MethodTable::Method* m = t->type().methods().Find(methodName);
  if (m == nullptr || m->isTask) {
    engine::Log::Warning("No event method " + methodName + " on " + t->name());
    return false;
  }
  return m->invoke(*t, engine::MessageArg{}, nullptr);
}

void EventDelegate::Execute(std::vector<EventDelegate>& list) {
  for (size_t i = 0; i < list.size();) {
    // Runs a copy, since the callback may erase this entry or make the vector reallocate. After a
    // one-shot entry is erased, `i` stays put: in [A, B], B is now at index 0.
    EventDelegate entry = list[i];
    if (entry.oneShot) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
    entry.Execute();
  }
}

uint64_t EventDelegate::Add(std::vector<EventDelegate>& list, Callback callback, bool oneShot) {
  list.emplace_back(std::move(callback), oneShot);
  return list.back().id_;
}

uint64_t EventDelegate::Add(std::vector<EventDelegate>& list, EventDelegate entry) {
  // Id 0 marks a default-constructed entry; one that already has an id keeps it.
  if (entry.id_ == 0) entry.id_ = nextId_++;
  list.push_back(std::move(entry));
  return list.back().id_;
}

uint64_t EventDelegate::Set(std::vector<EventDelegate>& list, Callback callback) {
  list.clear();
  return Add(list, std::move(callback));
}

bool EventDelegate::Remove(std::vector<EventDelegate>& list, uint64_t id) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->id_ == id) {
      list.erase(it);
      return true;
    }
  }
  return false;
}

bool EventDelegate::IsValid(const std::vector<EventDelegate>& list) {
  for (const EventDelegate& e : list) {
    if (e.isValid()) return true;
  }
  return false;
}
