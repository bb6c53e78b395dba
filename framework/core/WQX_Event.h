#pragma once
// WQX_Event: a static table of named events. Callbacks are registered under a name (compared
// exactly) and run, in the order they were added, when the name is triggered with an argument
// array. A failing callback stops the rest of that trigger; the failure is logged and handed to
// the failure listener, never to the caller.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/AnyValue.h"
#include "framework/core/Delegate.h"

class WQX_Event {
 public:
  using _delegateEventCallback = Delegate<void(const ValueArray& values)>;
  using delegateEventHandleException = std::function<void(const std::string& error)>;

  static void AddEvent(std::string_view name, const _delegateEventCallback& callback);
  // Removes the last registration of the callback under the name.
  static void RemoveEventWithParams(std::string_view name, const _delegateEventCallback& callback);
  static void TriggerEvent(std::string_view name, const ValueArray& values);
  static void EventHandleException(delegateEventHandleException listener) {
    OnEventHandleException = std::move(listener);
  }

  // Test hook: forgets every event and the failure listener.
  static void ResetForTesting();

 private:
  using CombinedCallback = std::vector<_delegateEventCallback>;
  static inline std::unique_ptr<std::map<std::string, CombinedCallback, std::less<>>> mEventTable;
  static inline delegateEventHandleException OnEventHandleException;
};
