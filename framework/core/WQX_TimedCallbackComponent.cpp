#include "framework/core/WQX_TimedCallbackComponent.h"

void WQX_TimedCallbackComponent::Begin(float timeout, delegateOnTimeout callback,
                                       ValueArray values) {
  mCallback = std::move(callback);
  mValues = std::move(values);
  Invoke(timeout, [this] { OnTimeout(); });
}

void WQX_TimedCallbackComponent::Stop() {
  CancelInvoke();
  mCallback = nullptr;
}

void WQX_TimedCallbackComponent::OnTimeout() {
  // Taken before the call, so that a callback which begins a new timeout keeps its new callback.
  delegateOnTimeout callback = std::move(mCallback);
  mCallback = nullptr;
  if (callback) callback(*this, mValues);
}
