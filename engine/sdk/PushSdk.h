#pragma once
// engine::sdk::PushSdk: the push-notification SDK: started with an app id and a sender number,
// permission prompt and in-game handler options, subscription, key-value tags, the ids callback
// (push user id and device token) and clearing shown notifications. A stand-in: tests deliver
// the ids and pushes; callbacks arrive between frames (the main-thread queue).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::sdk {

class PushSdk {
 public:
  struct StartOptions {
    std::string appId;
    std::string senderNumber;
    bool autoPrompt = true;
    bool inAppLaunchUrl = false;
    bool alertWhileInFocus = false;
    std::function<void(const std::string& body)> onReceivedInGame;
  };
  using IdsCallback = std::function<void(const std::string& userId, const std::string& pushToken)>;

  static PushSdk& Instance();

  void SetLogLevel(bool debug, bool visualAlerts);
  void Start(StartOptions options);
  void SetSubscription(bool subscribed);
  void SendTags(const std::map<std::string, std::string>& tags);
  void IdsAvailable(IdsCallback callback);
  void ClearNotifications() { ++clears_; }

  // ---- tests
  bool started() const { return started_; }
  const StartOptions& options() const { return options_; }
  bool debugLog() const { return debugLog_; }
  const std::vector<bool>& subscriptions() const { return subscriptions_; }
  const std::vector<std::map<std::string, std::string>>& tagSends() const { return tagSends_; }
  int clears() const { return clears_; }
  // The SDK reports the ids to the waiting callback, between frames.
  void DeliverIds(std::string userId, std::string pushToken);
  // A push arrives while the game runs in the foreground.
  void ReceiveInGame(std::string body);
  void Reset();

 private:
  bool started_ = false;
  bool debugLog_ = false;
  StartOptions options_;
  IdsCallback ids_;
  std::vector<bool> subscriptions_;
  std::vector<std::map<std::string, std::string>> tagSends_;
  int clears_ = 0;
};

}  // namespace engine::sdk
