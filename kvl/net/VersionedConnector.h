#pragma once
// KVL::VersionedConnector: a connector whose verify record carries the application's version,
// build revision, application identifier, runtime platform and device language (the login
// server's connection).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kvl/net/Connector.h"

namespace KVL {

namespace detail {
// A connector whose verify record is `Record`, with the application fields that the versioned
// verify records share filled in at construction.
template <class Record>
class ApplicationConnector : public Connector {
 public:
  ApplicationConnector(std::string_view service_type, pugi::xml_node doc, std::string nodeName,
                       std::string verifyString,
                       std::shared_ptr<IPacketHandlerManager> packetHandlerManager,
                       PacketIdType sendPacketIdType, std::string version,
                       int16_t application_identifier, int16_t runtime_platform,
                       std::string device_language, int32_t revision)
      : Connector(service_type, doc, std::move(nodeName), std::move(verifyString),
                  std::move(packetHandlerManager), sendPacketIdType, VerifyRecord::Of<Record>()) {
    Record& record = VerifyAs<Record>();
    record.version = std::move(version);
    record.application_identifier = application_identifier;
    record.runtime_platform = runtime_platform;
    record.device_language = std::move(device_language);
    record.revision = revision;
  }
};
}  // namespace detail

class VersionedConnector : public detail::ApplicationConnector<VersionedPacketVerify> {
 public:
  using ApplicationConnector::ApplicationConnector;
};

}  // namespace KVL
