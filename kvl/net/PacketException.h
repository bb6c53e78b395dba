#pragma once
// The exceptions that the session layer shares with its callers.
#include <any>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace KVL {

// Ends a connection with its own code: thrown by the cipher's header check, and by a handler that
// wants the connection to end with a code of its choosing.
class PacketException : public std::runtime_error {
 public:
  PacketException(int32_t errorCode, const std::string& message)
      : std::runtime_error(message), errorCode(errorCode) {}
  int32_t ErrorCode() const { return errorCode; }

 protected:
  int32_t errorCode;
};

// A packet that could not be made into a frame, or a frame too big to send; carries the packet.
class PacketDataException : public std::runtime_error {
 protected:
  int32_t errorCode;

 public:
  PacketDataException(int32_t errorCode, const std::string& message, std::any packet)
      : std::runtime_error(message), errorCode(errorCode), packet(std::move(packet)) {}
  int32_t ErrorCode() const { return errorCode; }

  std::any packet;
};

class UserDisconnectException : public PacketException {
 public:
  UserDisconnectException(int32_t userIndex, int32_t errorCode, const std::string& message)
      : PacketException(errorCode, message), userIndex(userIndex) {}
  int32_t UserIndex() const { return userIndex; }

 private:
  int32_t userIndex;
};

class BreakPeerRelayHandleException : public std::runtime_error {
 public:
  BreakPeerRelayHandleException() : std::runtime_error("BreakPeerRelayHandleException") {}
};

}  // namespace KVL
