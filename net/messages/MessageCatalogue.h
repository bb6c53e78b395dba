#pragma once
// MessageCatalogue: the messages of each direction in id order, for dispatch by id, handler
// registration checks and the packet tester.
#include <cstdint>
#include <span>
#include <string_view>

#include "net/messages/MessageTraits.h"

struct MessageInfo {
  std::int16_t id;
  std::string_view member;  // the member of the direction's id enumeration
  std::string_view name;    // the class name
  MessageLogType logType;
};

class MessageCatalogue {
 public:
  // Every message of a direction, sorted by id.
  static std::span<const MessageInfo> Messages(MessageDirection direction);
  // The message with this id in that direction, or null.
  static const MessageInfo* Find(MessageDirection direction, std::int16_t id);
};
