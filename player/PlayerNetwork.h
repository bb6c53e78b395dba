#pragma once
// PlayerNetwork: how the player models send their requests to the game server (Network's
// SendPacket), with a test hook in the manner of AtomicFile::BeforeRename: a test sets Capture and
// receives every request, with the answer listener it may call.
//
//   PlayerNetwork::Send(C2G_UpdateClientDialogue{...});
//   PlayerNetwork::Send<C2G_ProfileInfoGet, G2C_ProfileInfoGetAck>(request, [](const auto& ack) { ... });
#include <functional>
#include <string_view>
#include <typeindex>
#include <utility>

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

  template <class T>
  static bool Send(const T& packet) {
    return Dispatch(Request{T::kName, typeid(T), &packet, nullptr});
  }
  template <class T, class U>
  static bool Send(const T& packet, std::function<void(const U&)> listener) {
    std::function<void(const void*)> answer;
    if (listener) answer = [listener](const void* ack) { listener(*static_cast<const U*>(ack)); };
    return Dispatch(Request{T::kName, typeid(T), &packet, std::move(answer)});
  }

 private:
  static bool Dispatch(const Request& request);
};
