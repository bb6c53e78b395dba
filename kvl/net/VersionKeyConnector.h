#pragma once
// KVL::VersionKeyConnector: a versioned connector that also presents the connection key which
// the login server handed out (the game server's connection); the key is -1 until one is given.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kvl/net/VersionedConnector.h"

namespace KVL {

class VersionKeyConnector : public Connector {
 public:
  VersionKeyConnector(std::string_view service_type, pugi::xml_node doc, std::string nodeName,
                      std::string verifyString,
                      std::shared_ptr<IPacketHandlerManager> packetHandlerManager,
                      PacketIdType sendPacketIdType, std::string version,
                      int16_t application_identifier, int16_t runtime_platform,
                      std::string device_language, int32_t revision)
      : Connector(service_type, doc, std::move(nodeName), std::move(verifyString),
                  std::move(packetHandlerManager), sendPacketIdType,
                  VerifyRecord::Of<VersionKeyPacketVerify>()) {
    detail::SetApplicationFields(VerifyAs<VersionKeyPacketVerify>(), std::move(version),
                                 application_identifier, runtime_platform,
                                 std::move(device_language), revision);
    VerifyAs<VersionKeyPacketVerify>().connection_key = -1;
  }

  using Connector::ConnectTo;
  void ConnectTo(const std::string& host, int32_t hostPort, int64_t connectionKey) {
    VerifyAs<VersionKeyPacketVerify>().connection_key = connectionKey;
    ConnectTo(host, hostPort);
  }
};

}  // namespace KVL
