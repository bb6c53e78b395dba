#pragma once
// KVL::PassedConnector: a connector that verifies with a connection key alone (0 until one is
// given).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kvl/net/Connector.h"

namespace KVL {

class PassedConnector : public Connector {
 public:
  PassedConnector(std::string_view service_type, pugi::xml_node doc, std::string nodeName,
                  std::string verifyString,
                  std::shared_ptr<IPacketHandlerManager> packetHandlerManager,
                  PacketIdType sendPacketIdType)
      : PassedConnector(service_type, doc, std::move(nodeName), std::move(verifyString),
                        std::move(packetHandlerManager), sendPacketIdType,
                        VerifyRecord::Of<PassedPacketVerify>()) {}

  using Connector::ConnectTo;
  void ConnectTo(const std::string& host, int32_t hostPort, int64_t connectionKey) {
    VerifyAs<PassedPacketVerify>().connection_key = connectionKey;
    ConnectTo(host, hostPort);
  }

 protected:
  PassedConnector(std::string_view service_type, pugi::xml_node doc, std::string nodeName,
                  std::string verifyString,
                  std::shared_ptr<IPacketHandlerManager> packetHandlerManager,
                  PacketIdType sendPacketIdType, VerifyRecord verifyRecord)
      : Connector(service_type, doc, std::move(nodeName), std::move(verifyString),
                  std::move(packetHandlerManager), sendPacketIdType, std::move(verifyRecord)) {
    VerifyAs<PassedPacketVerify>().connection_key = 0;
  }
};

}  // namespace KVL
