/*
 * Wraps one stream socket descriptor: it is opened or adopted, connected either in one call or in
 * steps, then read and written until closed. BeginConnect starts a connect and PollConnect is
 * asked until it stops answering Pending. Received and sent bytes all go through Transfer, which
 * turns errno into a status. A successful connect or an adoption sets connected_; Shutdown, Close
 * and a hard transfer error clear it. The object owns fd_, where a negative value means closed.
 */
#include "kvl/net/Socket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace KVL {

// The text joins both parts, so EMFILE from socket reads "socket : Too many open files"; the
// number itself is kept in error_.
SocketException::SocketException(int error, const std::string& what)
    : std::runtime_error(what + " : " + Describe(error)), error_(error) {}

std::string SocketException::Describe(int error) {
  char buffer[256];
  // The GNU form answers its own text pointer, which may or may not be the buffer.
  return strerror_r(error, buffer, sizeof buffer);
}

const int Socket::WouldBlock = EWOULDBLOCK;
const int Socket::Refused = ECONNREFUSED;
const int Socket::TimedOut = ETIMEDOUT;
const int Socket::InProgress = EINPROGRESS;

namespace {

void SetNoDelay(int fd) {
  int on = 1;
  // Fails on a socket that is no TCP socket (a test's socket pair); nothing to do then.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Gives an empty string for a closed descriptor or when the system has no address to give, such as
// the peer of an unconnected socket.
std::string EndPoint(int fd, bool peer) {
  if (fd < 0) return std::string();
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  sockaddr* address = reinterpret_cast<sockaddr*>(&storage);
  const int status = peer ? getpeername(fd, address, &length) : getsockname(fd, address, &length);
  if (status != 0) return std::string();
  return SocketAddress::FromRaw(address, length).ToString();
}

}  // namespace

std::unique_ptr<Socket> Socket::Open(SocketAddress::Family family) {
  const int domain = family == SocketAddress::Family::IPv6 ? AF_INET6 : AF_INET;
  const int fd = socket(domain, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (fd < 0) throw SocketException(errno, "socket");
  SetNoDelay(fd);
  return std::make_unique<Socket>(Descriptor{fd});
}

// Takes over the descriptor, which the destructor will close. Unlike a socket from Open, which
// starts out blocking, this one is non-blocking and counts as connected at once.
std::unique_ptr<Socket> Socket::Adopt(int descriptor) {
  auto socket = std::make_unique<Socket>(Descriptor{descriptor});
  SetNoDelay(descriptor);
  socket->SetBlocking(false);
  socket->connected_ = true;
  return socket;
}

Socket::~Socket() {
  Close();
}

int Socket::Connect(const SocketAddress& address) {
  int status;
  do {
    status = connect(fd_, address.Raw(), address.RawLength());
  } while (status != 0 && errno == EINTR);
  if (status != 0) return errno;
  connected_ = true;
  return 0;
}

int Socket::BeginConnect(const SocketAddress& address) {
  // Has to come before connect, which would otherwise wait for the handshake.
  SetBlocking(false);
  if (connect(fd_, address.Raw(), address.RawLength()) == 0) {
    connected_ = true;
    return 0;
  }
  // An interrupted non-blocking connect goes on in the background, like one under way.
  return errno == EINTR ? InProgress : errno;
}

Socket::ConnectState Socket::PollConnect(int* error) {
  if (connected_) return ConnectState::Connected;
  if (fd_ < 0) {
    if (error != nullptr) *error = EBADF;
    return ConnectState::Failed;
  }
  // The zero timeout makes this a glance, not a wait.
  pollfd entry{fd_, POLLOUT, 0};
  const int ready = poll(&entry, 1, 0);
  if (ready == 0) return ConnectState::Pending;
  int code = 0;
  if (ready < 0) {
    code = errno;
    if (code == EINTR) return ConnectState::Pending;
  } else {
    // A failed connect makes the socket ready too, so readiness alone proves nothing. SO_ERROR
    // tells them apart: a refused connect arrives here with ready at 1 and leaves ECONNREFUSED in
    // code, while 0 means connected.
    socklen_t length = sizeof code;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &code, &length) != 0) code = errno;
  }
  if (code != 0) {
    if (error != nullptr) *error = code;
    return ConnectState::Failed;
  }
  connected_ = true;
  return ConnectState::Connected;
}

void Socket::SetBlocking(bool blocking) {
  if (fd_ < 0) return;
  // Reads the flags first so that only O_NONBLOCK changes.
  const int flags = fcntl(fd_, F_GETFL, 0);
  if (flags < 0) return;
  fcntl(fd_, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK));
}

void Socket::SetSendBufferSize(int bytes) {
  if (fd_ >= 0 && bytes > 0) setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

void Socket::SetReceiveBufferSize(int bytes) {
  if (fd_ >= 0 && bytes > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

// One system call that moves bytes, retried when a signal interrupts it: the count moved, or 0
// with `status` set (WouldBlock, or the error, which ends the connection).
template <class Call>
size_t Socket::Transfer(int& status, Call call) {
  if (fd_ < 0) {
    status = ENOTCONN;
    return 0;
  }
  ssize_t count;
  do {
    count = call();
  } while (count < 0 && errno == EINTR);
  if (count >= 0) {
    status = Success;
    return static_cast<size_t>(count);
  }
  status = errno == EAGAIN ? WouldBlock : errno;
  // WouldBlock leaves the connection usable, so the caller may try again later.
  if (status != WouldBlock) connected_ = false;
  return 0;
}

// When the peer ends its stream, this returns 0 with Success, and connected_ stays true.
size_t Socket::Receive(uint8_t* buffer, size_t size, int& status) {
  return Transfer(status, [&] { return recv(fd_, buffer, size, 0); });
}

size_t Socket::Send(const uint8_t* data, size_t size, int& status) {
  // MSG_NOSIGNAL turns a write to a closed peer into EPIPE instead of a SIGPIPE, which by default
  // ends the process.
  return Transfer(status, [&] { return send(fd_, data, size, MSG_NOSIGNAL); });
}

size_t Socket::Send(std::span<const std::span<const uint8_t>> pieces, int& status) {
  iovec vectors[MaxSendPieces];
  msghdr message{};
  // Pieces past MaxSendPieces are left out, and the system may take fewer bytes than offered, so
  // the caller must go on from the returned count.
  for (std::span<const uint8_t> piece : pieces.first(std::min(pieces.size(), MaxSendPieces))) {
    vectors[message.msg_iovlen++] = iovec{const_cast<uint8_t*>(piece.data()), piece.size()};
  }
  message.msg_iov = vectors;
  return Transfer(status, [&] { return sendmsg(fd_, &message, MSG_NOSIGNAL); });
}

// Ends traffic both ways but keeps the descriptor, which Close still has to release.
int Socket::Shutdown() {
  connected_ = false;
  if (fd_ < 0) return EBADF;
  return shutdown(fd_, SHUT_RDWR) == 0 ? 0 : errno;
}

void Socket::Close() {
  connected_ = false;
  if (fd_ >= 0) {
    ::close(fd_);
    // Makes a second Close, such as the destructor's, do nothing, so a number the system has since
    // reused is not closed.
    fd_ = -1;
  }
}

std::string Socket::LocalEndPoint() const {
  return EndPoint(fd_, false);
}
std::string Socket::RemoteEndPoint() const {
  return EndPoint(fd_, true);
}

}  // namespace KVL
