#pragma once
// PlayerNetwork: how the player models send their requests to the game server: through
// PlayerNetworkPort (the network dispatch's Network::SendPacket), with a test hook in the manner of
// AtomicFile::BeforeRename (a test sets Capture and receives every request, with the answer
// listener it may call).
//
//   PlayerNetwork::Send(C2G_UpdateClientDialogue{...});
//   PlayerNetwork::Send<C2G_ProfileInfoGet, G2C_ProfileInfoGetAck>(request, [](const auto& ack) {
//   ... });
#include <functional>
#include <string_view>
#include <typeindex>
#include <utility>

#include "net/messages/MessageTraits.h"
#include "player/PlayerNetworkPort.h"

class PlayerNetwork {
 public:
  struct Request {
    std::string_view name;
    std::type_index type;
    const void* packet;
    // Calls the listener with an answer of its class (none without a listener).
    std::function<void(const void* answer)> answer;
    bool awaited = false;
  };

  // Test hook: takes every request; its answer is Send's.
  static inline std::function<bool(const Request&)> Capture;

  // False when nothing was handed to the game connection.
  template <class T>
  static bool Send(const T& packet) {
    static_assert(T::kDirection == MessageDirection::C2G, "not a game-server request");
    if (Capture) return Capture(Request{T::kName, typeid(T), &packet, nullptr});
    return PlayerNetworkPort::Get().SendGame(PlayerNetworkPort::RequestOf(packet));
  }
  // With a listener: the busy indicator shows and the listener waits, after any earlier ones,
  // for the next answer of class U.
  template <class T, class U>
  static bool Send(const T& packet, std::function<void(const U&)> listener) {
    return Send<T, U>(packet, std::move(listener), false);
  }
  // An answer a screen waits on, input locked: the network-wait overlay shows while it has not
  // come, and one that never comes ends in the shell's disconnect handling (Network's awaited
  // requests), not in a wait for ever.
  template <class T, class U>
  static bool SendAwaited(const T& packet, std::function<void(const U&)> listener) {
    return Send<T, U>(packet, std::move(listener), true);
  }

 private:
  template <class T, class U>
  static bool Send(const T& packet, std::function<void(const U&)> listener, bool awaited) {
    static_assert(T::kDirection == MessageDirection::C2G, "not a game-server request");
    static_assert(U::kDirection == MessageDirection::G2C, "not a game-server answer");
    std::function<void(const void*)> answer;
    if (listener)
      answer = [listener = std::move(listener)](const void* ack) {
        listener(*static_cast<const U*>(ack));
      };
    if (Capture) return Capture(Request{T::kName, typeid(T), &packet, std::move(answer), awaited});
    return PlayerNetworkPort::Get().SendGame(
        PlayerNetworkPort::RequestOf(packet),
        PlayerNetworkPort::Listener{&U::kvlValueInfo, std::move(answer), awaited});
  }
};
