#include "kvl/net/SocketAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>
#include <memory>

namespace KVL {

std::optional<SocketAddress> SocketAddress::Parse(std::string_view address, uint16_t port) {
  const std::string text(address);
  SocketAddress result;
  sockaddr_in v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4.sin_addr) == 1) {
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    std::memcpy(&result.storage_, &v4, sizeof v4);
    result.length_ = sizeof v4;
    return result;
  }
  sockaddr_in6 v6{};
  if (inet_pton(AF_INET6, text.c_str(), &v6.sin6_addr) == 1) {
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port);
    std::memcpy(&result.storage_, &v6, sizeof v6);
    result.length_ = sizeof v6;
    return result;
  }
  return std::nullopt;
}

SocketAddress SocketAddress::FromRaw(const sockaddr* address, socklen_t length) {
  SocketAddress result;
  if (address != nullptr && length > 0 &&
      length <= static_cast<socklen_t>(sizeof result.storage_)) {
    std::memcpy(&result.storage_, address, length);
    result.length_ = length;
  }
  return result;
}

SocketAddress SocketAddress::Loopback(uint16_t port) {
  return *Parse("127.0.0.1", port);
}

std::vector<SocketAddress> SocketAddress::Resolve(const std::string& host, Family family,
                                                  std::string* error) {
  std::vector<SocketAddress> addresses;
  addrinfo hints{};
  hints.ai_family = family == Family::IPv4   ? AF_INET
                    : family == Family::IPv6 ? AF_INET6
                                             : AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int status = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (status != 0) {
    if (error != nullptr) *error = gai_strerror(status);
    return addresses;
  }
  std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found, freeaddrinfo);
  for (const addrinfo* item = found; item != nullptr; item = item->ai_next) {
    if (item->ai_family != AF_INET && item->ai_family != AF_INET6) continue;
    addresses.push_back(FromRaw(item->ai_addr, item->ai_addrlen));
  }
  if (addresses.empty() && error != nullptr) *error = "no address of the family";
  return addresses;
}

SocketAddress::Family SocketAddress::GetFamily() const {
  if (length_ == 0) return Family::Unspecified;
  switch (storage_.ss_family) {
    case AF_INET:
      return Family::IPv4;
    case AF_INET6:
      return Family::IPv6;
    default:
      return Family::Unspecified;
  }
}

int SocketAddress::FamilyNumber() const {
  switch (GetFamily()) {
    case Family::IPv4:
      return 2;
    case Family::IPv6:
      return 23;
    default:
      return 0;
  }
}

uint16_t SocketAddress::Port() const {
  switch (GetFamily()) {
    case Family::IPv4:
      return ntohs(reinterpret_cast<const sockaddr_in*>(&storage_)->sin_port);
    case Family::IPv6:
      return ntohs(reinterpret_cast<const sockaddr_in6*>(&storage_)->sin6_port);
    default:
      return 0;
  }
}

void SocketAddress::SetPort(uint16_t port) {
  switch (GetFamily()) {
    case Family::IPv4:
      reinterpret_cast<sockaddr_in*>(&storage_)->sin_port = htons(port);
      break;
    case Family::IPv6:
      reinterpret_cast<sockaddr_in6*>(&storage_)->sin6_port = htons(port);
      break;
    default:
      break;
  }
}

bool SocketAddress::IsAny() const {
  switch (GetFamily()) {
    case Family::IPv4:
      return reinterpret_cast<const sockaddr_in*>(&storage_)->sin_addr.s_addr == htonl(INADDR_ANY);
    case Family::IPv6: {
      const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(&storage_)->sin6_addr;
      return std::memcmp(&a, &in6addr_any, sizeof a) == 0;
    }
    default:
      return false;
  }
}

std::string SocketAddress::AddressText() const {
  char text[INET6_ADDRSTRLEN] = {};
  switch (GetFamily()) {
    case Family::IPv4:
      inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&storage_)->sin_addr, text,
                sizeof text);
      return text;
    case Family::IPv6:
      inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&storage_)->sin6_addr, text,
                sizeof text);
      return text;
    default:
      return std::string();
  }
}

std::string SocketAddress::ToString() const {
  switch (GetFamily()) {
    case Family::IPv4:
      return AddressText() + ":" + std::to_string(Port());
    case Family::IPv6: {
      // Appended in place: GCC 12's Release inlining of "[" + a temporary reports a memcpy past
      // any object's size (-Wstringop-overflow) that cannot happen.
      std::string text(1, '[');
      text += AddressText();
      text += "]:";
      text += std::to_string(Port());
      return text;
    }
    default:
      return std::string();
  }
}

}  // namespace KVL
