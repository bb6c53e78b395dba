#pragma once
// KVL::TcpListener: a listening TCP socket whose Accept never waits, for the server side of the
// session protocol (test peers and local stand-ins for the servers).
#include <memory>

#include "kvl/net/Socket.h"
#include "kvl/net/SocketAddress.h"

namespace KVL {

class TcpListener {
 public:
  // Listens on the address; port 0 takes a free port. Throws SocketException.
  explicit TcpListener(const SocketAddress& address, int backlog = 64);
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  SocketAddress LocalAddress() const { return address_; }
  uint16_t Port() const { return address_.Port(); }

  // The next waiting connection, connected, non-blocking and with Nagle off; null when none waits.
  std::unique_ptr<Socket> Accept();

 private:
  int fd_ = -1;
  SocketAddress address_;
};

}  // namespace KVL
