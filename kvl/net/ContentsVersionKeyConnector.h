#pragma once
// KVL::ContentsVersionKeyConnector: the connection to a content server (chat, raid, arena): a
// version-key verify record that also names the account, the content-server kind and the
// language, given with each connect.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kvl/net/VersionedConnector.h"

namespace KVL {

class ContentsVersionKeyConnector : public Connector {
 public:
  ContentsVersionKeyConnector(std::string_view service_type, pugi::xml_node doc,
                              std::string nodeName, std::string verifyString,
                              std::shared_ptr<IPacketHandlerManager> packetHandlerManager,
                              PacketIdType sendPacketIdType, std::string version,
                              int16_t application_identifier, int16_t runtime_platform,
                              std::string device_language, int32_t revision)
      : Connector(service_type, doc, std::move(nodeName), std::move(verifyString),
                  std::move(packetHandlerManager), sendPacketIdType,
                  VerifyRecord::Of<ContentsVersionKeyPacketVerify>()) {
    detail::SetApplicationFields(VerifyAs<ContentsVersionKeyPacketVerify>(), std::move(version),
                                 application_identifier, runtime_platform,
                                 std::move(device_language), revision);
    VerifyAs<ContentsVersionKeyPacketVerify>().connection_key = -1;
  }

  using Connector::ConnectTo;
  void ConnectTo(const std::string& host, int32_t hostPort, int64_t connectionKey,
                 int64_t account_idx, int32_t contents_flag, std::string localize) {
    ContentsVersionKeyPacketVerify& record = VerifyAs<ContentsVersionKeyPacketVerify>();
    record.connection_key = connectionKey;
    record.account_idx = account_idx;
    record.contents_flag = contents_flag;
    record.localize = std::move(localize);
    ConnectTo(host, hostPort);
  }
};

}  // namespace KVL
