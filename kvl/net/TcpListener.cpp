#include "kvl/net/TcpListener.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace KVL {

TcpListener::TcpListener(const SocketAddress& address, int backlog) {
  const int domain = address.GetFamily() == SocketAddress::Family::IPv6 ? AF_INET6 : AF_INET;
  fd_ = socket(domain, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
  if (fd_ < 0) throw SocketException(errno, "socket");
  int on = 1;
  setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (bind(fd_, address.Raw(), address.RawLength()) != 0 || listen(fd_, backlog) != 0) {
    const int error = errno;
    ::close(fd_);
    throw SocketException(error, "listen on " + address.ToString());
  }
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&bound), &length);
  address_ = SocketAddress::FromRaw(reinterpret_cast<sockaddr*>(&bound), length);
}

TcpListener::~TcpListener() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<Socket> TcpListener::Accept() {
  int fd;
  do {
    fd = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  return Socket::Adopt(fd);
}

}  // namespace KVL
