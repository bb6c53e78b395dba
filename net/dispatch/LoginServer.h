#pragma once
// LoginServer: the connection to the login server, which serves the world list. Its node of the
// network configuration is "LoginConnector"; besides the connector's keys it reads the login
// address for the service type: ConnectInfo (the host; "localhost" stands for the device's own
// host name) and PortInfo (the port). Both may be absent, for builds whose login address comes
// from the patch list; a port that is no port fails construction.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kvl/net/VersionedConnector.h"
#include "net/dispatch/DispatchConnector.h"

class LoginServer : public DispatchConnector<LoginServer, KVL::VersionedConnector> {
 public:
  static constexpr const char* kNodeName = "LoginConnector";

  LoginServer(const ConnectorIdentity& id, pugi::xml_node doc);

  // Connects to the configured host and port.
  void Connect();  // NOLINT(bugprone-virtual-near-miss): not the connector's _Connect step

  const std::string& DefaultHost() const { return m_DefaultHost; }
  int32_t DefaultPort() const { return m_DefaultPort; }

 private:
  std::string m_DefaultHost;
  int32_t m_DefaultPort = 0;
};
