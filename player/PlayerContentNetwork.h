#pragma once
// PlayerContentNetwork: how the content-progress models send to the content servers (chat, raid
// and arena): through PlayerNetworkPort (the network dispatch's NetworkContent), with a test hook
// like PlayerNetwork's (a test sets Capture and receives every packet with the connection it was
// meant for).
#include <functional>
#include <string_view>
#include <typeindex>
#include <utility>

#include "net/messages/MessageTraits.h"
#include "player/PlayerNetworkPort.h"

class PlayerContentNetwork {
 public:
  using Content = PlayerNetworkPort::Content;
  struct Packet {
    std::string_view name;
    std::type_index type;
    const void* packet;
    Content server;
    bool awaited = false;  // a screen waits on its answer
  };
  static inline std::function<bool(const Packet&)> Capture;

  // False when nothing was handed to the connection.
  template <class T>
  static bool SendChat(const T& packet) {
    return Send(packet, Content::Chat);
  }
  template <class T>
  static bool SendRaid(const T& packet) {
    return Send(packet, Content::Raid);
  }
  template <class T>
  static bool SendArena(const T& packet) {
    return Send(packet, Content::Arena);
  }
  template <class T, class U>
  static bool SendRaid(const T& packet, std::function<void(const U&)> listener) {
    return Send<T, U>(packet, Content::Raid, std::move(listener));
  }
  template <class T, class U>
  static bool SendArena(const T& packet, std::function<void(const U&)> listener) {
    return Send<T, U>(packet, Content::Arena, std::move(listener));
  }
  // A request a screen waits on, input locked: an answer that never comes ends in the raid
  // connection's close and its disconnect handling (NetworkContent's awaited requests).
  template <class T, class U>
  static bool SendRaidAwaited(const T& packet, std::function<void(const U&)> listener) {
    return Send<T, U>(packet, Content::Raid, std::move(listener), true);
  }
  // The same on the content's own connection (Raid or Arena).
  template <class T, class U>
  static bool SendAwaited(const T& packet, Content content,
                          std::function<void(const U&)> listener) {
    return Send<T, U>(packet, content, std::move(listener), true);
  }
  // A captured request gets no answer: the test delivers one itself.
  template <class T, class U>
  static bool Send(const T& packet, Content content, std::function<void(const U&)> listener) {
    return Send<T, U>(packet, content, std::move(listener), false);
  }

 private:
  template <class T, class U>
  static bool Send(const T& packet, Content content, std::function<void(const U&)> listener,
                   bool awaited) {
    static_assert(T::kDirection == MessageDirection::C2CS, "not a content-server request");
    static_assert(U::kDirection == MessageDirection::CS2C, "not a content-server answer");
    if (Capture) return Capture(Packet{T::kName, typeid(T), &packet, content, awaited});
    std::function<void(const void*)> answer;
    if (listener)
      answer = [listener = std::move(listener)](const void* ack) {
        listener(*static_cast<const U*>(ack));
      };
    return PlayerNetworkPort::Get().SendContent(
        content, PlayerNetworkPort::RequestOf(packet),
        PlayerNetworkPort::Listener{&U::kvlValueInfo, std::move(answer), awaited});
  }
  template <class T>
  static bool Send(const T& packet, Content content) {
    static_assert(T::kDirection == MessageDirection::C2CS, "not a content-server request");
    if (Capture) return Capture(Packet{T::kName, typeid(T), &packet, content});
    return PlayerNetworkPort::Get().SendContent(content, PlayerNetworkPort::RequestOf(packet));
  }
};
