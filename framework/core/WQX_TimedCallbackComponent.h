#pragma once
// WQX_TimedCallbackComponent: calls a callback once after a delay of scaled game time (paused while
// the time scale is 0). Several Begin calls start several timeouts that share the latest callback
// and values; the first to run out takes the callback, so the later ones find none. Destroying the
// component's object ends its timeouts without a call.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "framework/core/AnyValue.h"

class WQX_TimedCallbackComponent : public engine::Behaviour {
  ENGINE_COMPONENT(WQX_TimedCallbackComponent, engine::Behaviour)

  using delegateOnTimeout =
      std::function<void(WQX_TimedCallbackComponent& self, const ValueArray& values)>;

  // Stores the callback and values (replacing earlier ones) and starts a timeout of that many
  // seconds.
  void Begin(float timeout, delegateOnTimeout callback, ValueArray values = {});
  // Cancels every timeout started by Begin and clears the callback.
  void Stop();

 private:
  void OnTimeout();

  delegateOnTimeout mCallback;
  ValueArray mValues;
};
