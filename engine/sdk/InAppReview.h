#pragma once
// engine::sdk::InAppReview: the store's in-app review service: request the review flow (its
// information), then launch it. A stand-in: tests choose the errors, whether information comes
// and after how many frames each step answers.
#include <functional>

namespace engine::sdk {

class InAppReview {
 public:
  static InAppReview& Instance();

  // The answer: an error code (0 none) and whether review information came with it.
  void RequestReviewFlow(std::function<void(int error, bool hasInfo)> callback);
  void LaunchReviewFlow(std::function<void(int error)> callback);

  // ---- tests
  int requestError = 0;
  bool hasInfo = true;
  int launchError = 0;
  int requestFrames = 1;
  int launchFrames = 1;
  int requests() const { return requests_; }
  int launches() const { return launches_; }
  void Reset() { *this = InAppReview(); }

 private:
  int requests_ = 0;
  int launches_ = 0;
};

}  // namespace engine::sdk
