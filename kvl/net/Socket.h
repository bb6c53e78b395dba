#pragma once
// KVL::Socket: one TCP stream socket, the platform layer under the session. The session runs it
// non-blocking: Receive and Send never wait and never throw; they answer a byte count and a status
// that is Success, WouldBlock or the system's error number. Sends never raise SIGPIPE, and
// Nagle's delay is off, so a frame goes out in the pump that wrote it.
//
// Connected follows the last operation, as a session expects of it: true once a connect completes
// (or for an accepted socket), false after an operation failed with an error, after Shutdown and
// after Close. A receive of 0 bytes (the peer closed) leaves it to the caller.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "kvl/net/SocketAddress.h"

namespace KVL {

class SocketException : public std::runtime_error {
 public:
  SocketException(int error, const std::string& what);
  int ErrorCode() const { return error_; }
  // The system's text for an error number.
  static std::string Describe(int error);

 private:
  int error_;
};

class Socket {
 public:
  enum Status : int { Success = 0 };
  static const int WouldBlock;  // the would-block status of Receive and Send
  static const int Refused;     // a connect refused by the peer
  static const int TimedOut;    // a connect that the system gave up on
  static const int InProgress;  // a non-blocking connect under way

  // A new blocking TCP socket of the family with Nagle off; throws SocketException when the
  // system refuses one.
  static std::unique_ptr<Socket> Open(SocketAddress::Family family);
  // Adopts a connected descriptor (an accepted socket, one end of a socket pair), non-blocking.
  static std::unique_ptr<Socket> Adopt(int descriptor);

  struct Descriptor {
    int fd;
  };
  explicit Socket(Descriptor descriptor) : fd_(descriptor.fd) {}  // owns the descriptor
  ~Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  int Handle() const { return fd_; }
  bool Connected() const { return connected_; }

  // A blocking connect: 0, or the error number.
  int Connect(const SocketAddress& address);
  // Switches to non-blocking and starts a connect: 0 when it completed at once, InProgress while
  // it is under way, else the error number.
  int BeginConnect(const SocketAddress& address);
  enum class ConnectState { Pending, Connected, Failed };
  // Where a connect begun with BeginConnect stands, without waiting; `error` gets the error
  // number of a failed one.
  ConnectState PollConnect(int* error = nullptr);

  void SetBlocking(bool blocking);
  // The system's buffer sizes; a refusal is ignored (the system keeps its own size).
  void SetSendBufferSize(int bytes);
  void SetReceiveBufferSize(int bytes);

  size_t Receive(uint8_t* buffer, size_t size, int& status);
  size_t Send(const uint8_t* data, size_t size, int& status);
  // The pieces in order, in one send; pieces past MaxSendPieces are left for the next.
  static constexpr size_t MaxSendPieces = 64;
  size_t Send(std::span<const std::span<const uint8_t>> pieces, int& status);

  // Both directions; answers 0 or the error number. Connected becomes false either way.
  int Shutdown();
  void Close();

  std::string LocalEndPoint() const;  // "127.0.0.1:50312"; empty when unknown
  std::string RemoteEndPoint() const;

 private:
  template <class Call>
  size_t Transfer(int& status, Call call);

  int fd_ = -1;
  bool connected_ = false;
};

}  // namespace KVL
