#include "net/dispatch/LoginServer.h"

#include <unistd.h>

#include <climits>
#include <stdexcept>

#include "kvl/data/Log.h"
#include "kvl/net/NetworkConfigReader.h"
#include "net/messages/Enums.h"

namespace {

std::string DeviceHostName() {
  char name[256] = {};
  if (gethostname(name, sizeof(name) - 1) != 0 || name[0] == '\0') return "localhost";
  return name;
}

}  // namespace

LoginServer::LoginServer(const ConnectorIdentity& id, pugi::xml_node doc)
    : DispatchConnector(id, doc, kNodeName, KVL::PacketIdType::Of<PID_L2C>(),
                        KVL::PacketIdType::Of<PID_C2L>()) {
  const std::string_view service_type = id.serviceType;
  const auto config = KVL::NetworkConfigReader::InDocument(doc, kNodeName);
  if (const auto host = config.Text("ConnectInfo", service_type)) {
    m_DefaultHost = *host == "localhost" ? DeviceHostName() : std::string(*host);
  }
  m_DefaultPort =
      config.Optional<int32_t>("PortInfo", service_type, KVL::NetworkConfigReader::ParsePort)
          .value_or(m_DefaultPort);
  KVL::Log::Write("host:{0} port:{1}", m_DefaultHost, m_DefaultPort);
}

// Not the connector's _Connect step: the login server's own entry.
// NOLINTNEXTLINE(bugprone-virtual-near-miss)
void LoginServer::Connect() {
  ConnectTo(m_DefaultHost, m_DefaultPort);
}
