/*
 * Counts review requests and launches, and answers each after a set number of frames with the
 * outcome captured at the time of the call.
 */
#include "engine/sdk/InAppReview.h"

#include <utility>

#include "engine/sdk/SdkCallbacks.h"

namespace engine::sdk {

InAppReview& InAppReview::Instance() {
  static InAppReview review;
  return review;
}

void InAppReview::RequestReviewFlow(std::function<void(int, bool)> callback) {
  ++requests_;
  PostAfterFrames(requestFrames,
                  [error = requestError, info = hasInfo, callback = std::move(callback)] {
                    // Information is reported only without an error: error 5 with hasInfo true
                    // arrives as (5, false).
                    if (callback) callback(error, error == 0 && info);
                  });
}

void InAppReview::LaunchReviewFlow(std::function<void(int)> callback) {
  ++launches_;
  PostAfterFrames(launchFrames, [error = launchError, callback = std::move(callback)] {
    if (callback) callback(error);
  });
}

}  // namespace engine::sdk
