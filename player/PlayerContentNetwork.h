#pragma once
// PlayerContentNetwork: how the content-progress models send to the content servers (chat, raid,
// arena): through NetworkContent, with a test hook like PlayerNetwork's (a test sets Capture and
// receives every packet with the connection it was meant for).
#include <functional>
#include <string_view>
#include <typeindex>

#include "net/dispatch/NetworkContent.h"

class PlayerContentNetwork {
 public:
  struct Packet {
    std::string_view name;
    std::type_index type;
    const void* packet;
    eContentServerFlags server;
  };
  static inline std::function<bool(const Packet&)> Capture;

  // False when nothing was handed to the connection.
  template <class T>
  static bool SendChat(const T& packet) {
    if (Capture) return Capture(Packet{T::kName, typeid(T), &packet, eContentServerFlags::Chat});
    return NetworkContent::Instance().SendChatPacket(packet);
  }
  template <class T>
  static bool SendRaid(const T& packet) {
    if (Capture) return Capture(Packet{T::kName, typeid(T), &packet, eContentServerFlags::Raid});
    return NetworkContent::Instance().SendRaidPacket(packet);
  }
  // A captured request gets no answer: the test delivers one itself.
  template <class T, class U>
  static bool SendRaid(const T& packet, std::function<void(const U&)> listener) {
    if (Capture) return Capture(Packet{T::kName, typeid(T), &packet, eContentServerFlags::Raid});
    return NetworkContent::Instance().SendRaidPacket<T, U>(packet, std::move(listener));
  }
};
