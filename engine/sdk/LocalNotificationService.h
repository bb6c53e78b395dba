#pragma once
// engine::sdk::LocalNotificationService: the Android local-notification service: channels,
// notifications scheduled with an explicit id on a channel at a fire time, cancel all. A stand-in
// that keeps what is scheduled; tests may make scheduling fail.
#include <cstdint>
#include <string>
#include <vector>

#include "kvl/data/DateTime.h"

namespace engine::sdk {

class LocalNotificationService {
 public:
  struct Channel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
  };
  struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    KVL::DateTime fireTime;  // the device's local time
  };
  struct Scheduled {
    int32_t id = 0;
    std::string channel;
    Notification notification;
  };

  static LocalNotificationService& Instance();

  void RegisterChannel(Channel channel);
  // Throws std::runtime_error when the service fails (as set by set_failing), or for a channel
  // that was never registered.
  void Schedule(const Notification& notification, const std::string& channelId, int32_t id);
  void CancelAll() {
    scheduled_.clear();
    ++cancels_;
  }

  // ---- tests
  const std::vector<Channel>& channels() const { return channels_; }
  const std::vector<Scheduled>& scheduled() const { return scheduled_; }
  int cancels() const { return cancels_; }
  // Scheduling fails for notifications whose text contains this (empty: never).
  void set_failing(std::string textPart) { failing_ = std::move(textPart); }
  void Reset() { *this = LocalNotificationService(); }

 private:
  std::vector<Channel> channels_;
  std::vector<Scheduled> scheduled_;
  int cancels_ = 0;
  std::string failing_;
};

}  // namespace engine::sdk
