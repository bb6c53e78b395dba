#include "framework/core/WQX_Event.h"

#include <algorithm>
#include <exception>

#include "framework/core/Debug.h"

void WQX_Event::AddEvent(std::string_view name, const _delegateEventCallback& callback) {
  if (name.empty() || !callback) {
    Debug::LogWarning("WQ_Event:AddEventHandler name is empty!");
    return;
  }
  if (!mEventTable)
    mEventTable = std::make_unique<std::map<std::string, CombinedCallback, std::less<>>>();
  auto found = mEventTable->find(name);
  if (found == mEventTable->end())
    found = mEventTable->emplace(std::string(name), CombinedCallback{}).first;
  found->second.push_back(callback);
}

void WQX_Event::RemoveEventWithParams(std::string_view name,
                                      const _delegateEventCallback& callback) {
  if (name.empty() || !callback || !mEventTable) return;
  auto found = mEventTable->find(name);
  if (found == mEventTable->end()) return;
  CombinedCallback& callbacks = found->second;
  auto last = std::find(callbacks.rbegin(), callbacks.rend(), callback);
  if (last == callbacks.rend()) return;
  callbacks.erase(std::next(last).base());
  if (callbacks.empty()) mEventTable->erase(found);
}

void WQX_Event::TriggerEvent(std::string_view name, const ValueArray& values) {
  if (!mEventTable || name.empty()) return;
  auto found = mEventTable->find(name);
  if (found == mEventTable->end()) {
    Debug::LogWarningFormat("TriggerEvent : Empty event({0})", name);
    return;
  }
  // A callback may add or remove events while it runs: the trigger runs the list as it was.
  const CombinedCallback callbacks = found->second;
  std::string error;
  try {
    for (const auto& callback : callbacks) callback(values);
    return;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown exception";
  }
  Debug::LogWarningFormat("EventExcetpion : {0}", error);
  if (OnEventHandleException) OnEventHandleException(error);
}

void WQX_Event::ResetForTesting() {
  mEventTable.reset();
  OnEventHandleException = nullptr;
}
