/*
 * Keeps notification channels and the notifications scheduled on them; a channel must be
 * registered before anything is scheduled on it.
 */
#include "engine/sdk/LocalNotificationService.h"

#include <stdexcept>
#include <utility>

namespace engine::sdk {

LocalNotificationService& LocalNotificationService::Instance() {
  static LocalNotificationService service;
  return service;
}

void LocalNotificationService::RegisterChannel(Channel channel) {
  for (Channel& existing : channels_) {
    // Registering an id again replaces that channel in place, so ids stay unique and the order is
    // kept.
    if (existing.id == channel.id) {
      existing = std::move(channel);
      return;
    }
  }
  channels_.push_back(std::move(channel));
}

void LocalNotificationService::Schedule(const Notification& notification,
                                        const std::string& channelId, int32_t id) {
  bool known = false;
  for (const Channel& channel : channels_) known = known || channel.id == channelId;
  if (!known) throw std::runtime_error("notification channel not registered: " + channelId);
  // The empty check is needed because find with an empty string matches every text, which would
  // make all scheduling fail.
  if (!failing_.empty() && notification.text.find(failing_) != std::string::npos) {
    throw std::runtime_error("notification service failed");
  }
  // Reached only when both checks pass. Ids are not compared, so scheduling one id twice keeps two
  // entries.
  scheduled_.push_back(Scheduled{id, channelId, notification});
}

}  // namespace engine::sdk
