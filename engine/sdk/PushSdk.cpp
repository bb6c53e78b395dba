/*
 * Records what the game asks of the push SDK so tests can read it back, and sends ids and in-game
 * pushes to the game's callbacks through the main-thread queue.
 */
#include "engine/sdk/PushSdk.h"

#include <utility>

#include "engine/tasks/MainThreadQueue.h"

namespace engine::sdk {

PushSdk& PushSdk::Instance() {
  static PushSdk sdk;
  return sdk;
}

void PushSdk::SetLogLevel(bool debug, bool /*visualAlerts*/) {
  debugLog_ = debug;
}

void PushSdk::Start(StartOptions options) {
  options_ = std::move(options);
  started_ = true;
}

void PushSdk::SetSubscription(bool subscribed) {
  subscriptions_.push_back(subscribed);
}

void PushSdk::SendTags(const std::map<std::string, std::string>& tags) {
  tagSends_.push_back(tags);
}

void PushSdk::IdsAvailable(IdsCallback callback) {
  ids_ = std::move(callback);
}

void PushSdk::DeliverIds(std::string userId, std::string pushToken) {
  MainThreadQueue::Instance().Post(
      [this, userId = std::move(userId), pushToken = std::move(pushToken)] {
        // Looked up when the queued work runs, so a callback registered after DeliverIds but
        // before that moment still gets the ids.
        if (ids_) ids_(userId, pushToken);
      });
}

void PushSdk::ReceiveInGame(std::string body) {
  MainThreadQueue::Instance().Post([this, body = std::move(body)] {
    // Checked on delivery, so a push queued before Reset is dropped.
    if (started_ && options_.onReceivedInGame) options_.onReceivedInGame(body);
  });
}

void PushSdk::Reset() {
  *this = PushSdk();
}

}  // namespace engine::sdk
