#pragma once
// KVL::VersionKeyConnector: a versioned connector that also presents the connection key which
// the login server handed out (the game server's connection); the key is -1 until one is given.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kvl/net/VersionedConnector.h"

namespace KVL {

class VersionKeyConnector : public detail::ApplicationConnector<VersionKeyPacketVerify> {
 public:
  using ApplicationConnector::ApplicationConnector;

  using Connector::ConnectTo;
  void ConnectTo(const std::string& host, int32_t hostPort, int64_t connectionKey) {
    VerifyAs<VersionKeyPacketVerify>().connection_key = connectionKey;
    ConnectTo(host, hostPort);
  }
};

}  // namespace KVL
