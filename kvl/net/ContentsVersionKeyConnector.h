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

class ContentsVersionKeyConnector
    : public detail::ApplicationConnector<ContentsVersionKeyPacketVerify> {
 public:
  using ApplicationConnector::ApplicationConnector;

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
