/*
 * Records the start settings and tracked events, and answers the tracking request through the
 * main-thread queue.
 */
#include "engine/sdk/AttributionSdk.h"

#include "engine/tasks/MainThreadQueue.h"

namespace engine::sdk {

AttributionSdk& AttributionSdk::Instance() {
  static AttributionSdk sdk;
  return sdk;
}

void AttributionSdk::Start(std::string appToken, Environment environment, LogLevel logLevel) {
  appToken_ = std::move(appToken);
  environment_ = environment;
  logLevel_ = logLevel;
  started_ = true;
}

void AttributionSdk::TrackEvent(Event event) {
  // Events tracked before Start are dropped, not kept for later.
  if (started_) events_.push_back(std::move(event));
}

void AttributionSdk::RequestTrackingAuthorization(std::function<void(int)> answer) {
  MainThreadQueue::Instance().Post([this, answer = std::move(answer)] {
    // Stored before the answer runs, so a handler that reads AppTrackingAuthorizationStatus sees
    // the new status.
    trackingStatus_ = requestAnswer_;
    if (answer) answer(trackingStatus_);
  });
}

void AttributionSdk::Reset() {
  *this = AttributionSdk();
}

}  // namespace engine::sdk
