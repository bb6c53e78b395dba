#pragma once
// PlayerNetwork: how the player models send their requests to the game server: through
// Network::SendPacket, with a test hook in the manner of AtomicFile::BeforeRename (a test sets
// Capture and receives every request, with the answer listener it may call).
//
//   PlayerNetwork::Send(C2G_UpdateClientDialogue{...});
//   PlayerNetwork::Send<C2G_ProfileInfoGet, G2C_ProfileInfoGetAck>(request, [](const auto& ack) { ... });
#include <functional>
#include <string_view>
#include <typeindex>
#include <utility>

#include "net/dispatch/Network.h"

class PlayerNetwork {
 public:
  struct Request {
    std::string_view name;
    std::type_index type;
    const void* packet;
    // Calls the listener with an answer of its class (none without a listener).
    std::function<void(const void* answer)> answer;
  };

  // Test hook: takes every request; its answer is Send's.
  static inline std::function<bool(const Request&)> Capture;

  // False when nothing was handed to the game connection.
  template <class T>
  static bool Send(const T& packet) {
    if (Capture) return Capture(Request{T::kName, typeid(T), &packet, nullptr});
    return Network::Instance().SendPacket(packet);
  }
  template <class T, class U>
  static bool Send(const T& packet, NetworkHandler::delegateOnReceivedPacket<U> listener) {
    if (Capture) return CaptureRequest(T::kName, typeid(T), &packet, std::move(listener));
    return Network::Instance().SendPacket<T, U>(packet, std::move(listener));
  }

 private:
  // The listener form's test hook, once for every message class.
  static bool CaptureRequest(std::string_view name, std::type_index type, const void* packet,
                             NetworkHandler::PacketDelegate listener);
};
