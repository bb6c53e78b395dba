#pragma once
// engine::sdk::AttributionSdk: the attribution and analytics SDK: started with an app token in a
// production or sandbox environment, events by token with callback parameters (and revenue), and
// the app-tracking authorisation status. A stand-in that records what it was asked.
//
// Answers of the tracking request arrive between frames (the main-thread queue).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

class AttributionSdk {
 public:
  enum class Environment { Production, Sandbox };
  enum class LogLevel { Verbose, Error };

  struct Revenue {
    double amount = 0.0;
    std::string currency;
  };
  struct Event {
    std::string token;
    std::optional<Revenue> revenue;
    std::vector<std::pair<std::string, std::string>> callbackParameters;  // in the order added
  };

  static AttributionSdk& Instance();

  // Whether the SDK's scene component exists (the game does not start the SDK without it).
  bool componentPresent() const { return componentPresent_; }
  void set_componentPresent(bool present) { componentPresent_ = present; }

  void Start(std::string appToken, Environment environment, LogLevel logLevel);
  bool IsEnabled() const { return started_; }
  void TrackEvent(Event event);

  // The platform's app-tracking authorisation status (0 not determined ... 3 authorised).
  int AppTrackingAuthorizationStatus() const { return trackingStatus_; }
  void RequestTrackingAuthorization(std::function<void(int status)> answer);

  // ---- tests
  const std::string& appToken() const { return appToken_; }
  Environment environment() const { return environment_; }
  LogLevel logLevel() const { return logLevel_; }
  const std::vector<Event>& events() const { return events_; }
  void set_trackingStatus(int status) { trackingStatus_ = status; }
  // The status a request ends with.
  void set_requestAnswer(int status) { requestAnswer_ = status; }
  void Reset();

 private:
  bool componentPresent_ = true;
  bool started_ = false;
  std::string appToken_;
  Environment environment_ = Environment::Sandbox;
  LogLevel logLevel_ = LogLevel::Verbose;
  std::vector<Event> events_;
  int trackingStatus_ = 0;
  int requestAnswer_ = 3;
};

}  // namespace engine::sdk
