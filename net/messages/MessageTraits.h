#pragma once
// What every generated message class carries besides its fields: its id in the enumeration of its
// direction (kId), its class name (kName), its log type (kLogType) and its direction (kDirection).
#include <concepts>
#include <cstdint>

#include "kvl/net/ValueInfo.h"

// The six message sets: client to login server and back, to the game server and back, to a
// content server (chat, raid, arena) and back.
enum class MessageDirection : std::uint8_t { C2L, L2C, C2G, G2C, C2CS, CS2C };

template <class T>
concept Message = requires {
  T::kId;
  { T::kName } -> std::convertible_to<const char*>;
  { T::kLogType } -> std::convertible_to<KVL::PacketLogType>;
  { T::kDirection } -> std::convertible_to<MessageDirection>;
};

// True for the directions whose messages the client sends.
constexpr bool IsClientDirection(MessageDirection d) {
  return d == MessageDirection::C2L || d == MessageDirection::C2G || d == MessageDirection::C2CS;
}
