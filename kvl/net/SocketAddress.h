#pragma once
// KVL::SocketAddress: an IPv4 or IPv6 address with a port, as the socket layer uses it, and host
// name resolution. The wire's own address value (KVL::IPAddress) is a different, IPv4-only type.
#include <sys/socket.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KVL {

class SocketAddress {
 public:
  // The address families that a connection can use (InterNetwork 2, InterNetworkV6 23).
  enum class Family { Unspecified, IPv4, IPv6 };

  SocketAddress() = default;
  // A numeric address ("127.0.0.1", "::1"); none when the text is no address.
  static std::optional<SocketAddress> Parse(std::string_view address, uint16_t port);
  static SocketAddress FromRaw(const sockaddr* address, socklen_t length);
  static SocketAddress Loopback(uint16_t port = 0);  // 127.0.0.1

  // Every address the system's name resolution gives for the host, in its order, of the family
  // asked for (Unspecified: any). Empty when there is none; `error` then says why.
  static std::vector<SocketAddress> Resolve(const std::string& host, Family family,
                                            std::string* error = nullptr);

  Family GetFamily() const;
  // 2 for IPv4, 23 for IPv6, 0 otherwise: the family numbers that the logs show.
  int FamilyNumber() const;
  uint16_t Port() const;
  void SetPort(uint16_t port);
  // The IPv4 or IPv6 any-address (0.0.0.0, ::).
  bool IsAny() const;

  std::string AddressText() const;  // "127.0.0.1", "::1"
  std::string ToString() const;     // "127.0.0.1:80", "[::1]:80"

  const sockaddr* Raw() const { return reinterpret_cast<const sockaddr*>(&storage_); }
  socklen_t RawLength() const { return length_; }

 private:
  sockaddr_storage storage_{};
  socklen_t length_ = 0;
};

}  // namespace KVL
