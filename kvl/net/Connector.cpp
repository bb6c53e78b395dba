#include "kvl/net/Connector.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "kvl/data/Format.h"
#include "kvl/data/Log.h"
#include "kvl/data/TypeName.h"
#include "kvl/data/XMLUtil.h"
#include "kvl/net/BinaryReader.h"
#include "kvl/net/ExceptionText.h"
#include "kvl/net/NetworkConfigReader.h"
#include "kvl/net/PacketReadFormatter.h"
#include "kvl/net/PacketWriteFormatter.h"

namespace KVL {

namespace {

// The record of a control frame, read from its body with the connection's configuration.
template <class T>
T ReadControl(const PacketContainer& packet, const PacketFormatterConfig& config) {
  BinaryReader reader(packet.frame);
  reader.ReadBytes(4);
  return PacketReadFormatter::Serialize<T>(reader, config);
}

int16_t FrameId(const PacketContainer& packet) {
  if (packet.frame.size() < 4)
    throw std::runtime_error("wrong packet in handle_packet : short frame");
  int16_t id;
  std::memcpy(&id, packet.frame.data() + 2, 2);
  return id;
}

}  // namespace

Connector::Connector(std::string_view service_type, pugi::xml_node doc, std::string nodeName,
                     std::string verifyString,
                     std::shared_ptr<IPacketHandlerManager> packetHandlerManager,
                     PacketIdType sendPacketIdType)
    : Connector(service_type, doc, std::move(nodeName), std::move(verifyString),
                std::move(packetHandlerManager), sendPacketIdType,
                VerifyRecord::Of<PacketVerify>()) {}

Connector::Connector(std::string_view service_type, pugi::xml_node doc, std::string nodeName,
                     std::string verifyString,
                     std::shared_ptr<IPacketHandlerManager> packetHandlerManager,
                     PacketIdType sendPacketIdType, VerifyRecord verifyRecord)
    : m_SendPacketIdType(sendPacketIdType),
      nodename(std::move(nodeName)),
      verify(std::move(verifyRecord)) {
  if (!packetHandlerManager) throw std::invalid_argument("packetHandlerManager is null");
  verify.record->verify_string = verifyString + "." + m_SendPacketIdType.FullName();
  verify.record->protocol_version = packetHandlerManager->GetPacketIdType().Version();
  m_PacketHandlerManager = std::move(packetHandlerManager);
  Log::Write("Load Config : " + nodename);
  const std::string path = "Configs/" + nodename;
  LoadConfig(doc.first_element_by_path(path.c_str()), service_type);
  m_PacketHandlerManager->CheckEmptyHandler(m_Config.CheckEmptyHandler);
}

Connector::~Connector() = default;

void Connector::LoadConfig(pugi::xml_node node, std::string_view service_type) {
  using Reader = NetworkConfigReader;
  const Reader config(node, "Configs/" + nodename);
  m_Config.SessionLogType = config.Required<::KVL::SessionLogType>(
      "Log", service_type, Reader::ParseName<::KVL::SessionLogType>);
  m_Config.CheckEmptyHandler = config.Required<CheckEmptyHandlerType>(
      "Log", "CheckEmptyHandler", Reader::ParseName<CheckEmptyHandlerType>);
  Log::Write("[PacketLog] Type:{0}, CheckEmptyHandler:{1}",
             EnumText::ToString(m_Config.SessionLogType),
             EnumText::ToString(m_Config.CheckEmptyHandler));

  m_Config.SendBufferSize = config.Required<int32_t>("BufferSize", "Send", Reader::ParseBufferSize);
  m_Config.RecvBufferSize =
      config.Required<int32_t>("BufferSize", "Receive", Reader::ParseBufferSize);
  Log::Write("[BufferSize] Send:{0}, Receive:{1}", m_Config.SendBufferSize,
             m_Config.RecvBufferSize);

  m_Config.UseAsyncConnect =
      config.Required<bool>("Connector", "UseAsyncConnect", Reader::ParseSwitch);
  m_Config.ConnectTimeout =
      TimeSpan::FromSeconds(config.Required<int32_t>("Connector", "Timeout", Reader::ParseInt32));
  if (const auto ping = config.Optional<double>("Connector", "PingTime", Reader::ParseSeconds)) {
    m_Config.PingTime = TimeSpan::FromSeconds(*ping);
    if (*ping != 0) m_PingPacket = MakePingPacket();
  }
  if (const auto check =
          config.Optional<double>("Connector", "PingCheckTime", Reader::ParseSeconds)) {
    m_Config.PingCheckTime = TimeSpan::FromSeconds(*check);
  }
  // Read before it is shown, so that the line tells the connection's real setting.
  m_Config.UseEncrypt = config.Required<bool>("Packet", "UseEncrypt", Reader::ParseSwitch);
  Log::Write("[Connector] UseAsyncConnect:{0}, Timeout:{1}, Encrypt:{2}", m_Config.UseAsyncConnect,
             m_Config.ConnectTimeout, m_Config.UseEncrypt);
  Log::Write("[ConnectInfo] host:{0}, port:{1}", hostname, port);

  m_Config.UseConvertDatetime =
      config.Required<bool>("Packet", "ConvertDatetime", Reader::ParseSwitch);
  m_Config.IgnoreTimeZone =
      XMLUtil::ParseAttribute<bool>(config.Child("Packet"), "IgnoreTimeZone", true);
  m_Config.UseProtocolVersion =
      config.Required<bool>("Packet", "UseProtocolVersion", Reader::ParseSwitch);
  Log::Write(
      "[Packet] UseEncrypt:{0}, ConvertDatetime:{1}, UseProtocolVersion:{2} IgnoreTimeZone:{3}",
      m_Config.UseEncrypt, m_Config.UseConvertDatetime, m_Config.UseProtocolVersion,
      m_Config.IgnoreTimeZone);

  m_Config.Option_UseIPAddress =
      config.Optional<bool>("Option", "UseIPAddress", Reader::ParseSwitch).value_or(true);
  Log::Write(std::string_view());
}

// ---- Configuration.

PacketIdType Connector::RecvPacketIdType() const {
  return m_PacketHandlerManager->GetPacketIdType();
}

TimeSpan Connector::PingCheckTime() const {
  return m_TempPingCheckTime ? *m_TempPingCheckTime : m_Config.PingCheckTime;
}

bool Connector::Verified() const {
  return !m_Config.UseProtocolVersion || m_Verified;
}

PacketFormatterConfig& Connector::GetPacketFormatterConfig() {
  if (!m_PacketFormatterConfig) {
    m_PacketFormatterConfig =
        PacketFormatterConfig{m_Config.UseConvertDatetime, m_Config.IgnoreTimeZone, -1};
  }
  return *m_PacketFormatterConfig;
}

bool Connector::IsSendVersion(const PacketAttribute& attr) const {
  const int16_t version = m_PacketFormatterConfig ? m_PacketFormatterConfig->protocol_version : -1;
  return attr.IsVersion(version);
}

// ---- Connecting.

void Connector::CheckSessionType(const std::type_info& own) {
  const std::type_info& expected = m_PacketHandlerManager->SessionType();
  if (own != expected) {
    const IPacketHandlerManager& manager = *m_PacketHandlerManager;
    throw std::runtime_error(Format("Session Type is wrong {0} != {1} in {2}",
                                    DemangledTypeName(own), DemangledTypeName(expected),
                                    DemangledTypeName(typeid(manager))));
  }
  m_SessionTypeChecked = true;
}

void Connector::ConnectTo(const std::string& host) {
  ConnectTo(host, port);
}

void Connector::ConnectTo(const std::string& host, int32_t hostPort) {
  hostname = host;
  port = hostPort;
  Log::Write("[{0}] ConnectTo : {1}:{2}", nodename, hostname, port);
  _Connect();
}

std::optional<SocketAddress> Connector::GetIPAddress(const std::string& host) {
  if (host.empty()) return std::nullopt;
  std::string error;
  const std::vector<SocketAddress> addresses =
      SocketAddress::Resolve(host, SocketAddress::Family::Unspecified, &error);
  if (addresses.empty()) {
    Log::WriteWarning("GetIPAddress({0}) : {1}", host, error);
    return std::nullopt;
  }
  for (const SocketAddress& address : addresses) {
    if (!address.IsAny()) return address;
  }
  return std::nullopt;
}

void Connector::_Connect() {
  if (m_bConnecting) throw std::runtime_error("Already trying connect");
  if (!m_SessionTypeChecked) CheckSessionType(typeid(*this));
  if (Connected())
    Disconnect(static_cast<int32_t>(DisconnectErrorCode::Normal),
               Format("Connect to {0}:{1}", hostname, port));
  ++m_ConnectGeneration;
  m_DisconnectType = DisconnectType::Disconnected;
  m_Disconnect = PacketDisconnect{static_cast<int32_t>(DisconnectErrorCode::UnknownError),
                                  "Unknown Error", "Unknown Error"};
  m_ConnectError = 0;

  if (port < 0 || port > 65535)
    throw std::invalid_argument(Format("port {0} is out of range", port));
  SocketAddress address;
  if (m_Config.Option_UseIPAddress) {
    const std::optional<SocketAddress> ip = GetIPAddress(hostname);
    if (!ip) {
      OnConnected(false);
      return;
    }
    address = *ip;
    Log::WriteImportant(
        "ConnectIP({0}) Family:{1} IPAddress:{2}", hostname,
        address.GetFamily() == SocketAddress::Family::IPv6 ? "InterNetworkV6" : "InterNetwork",
        address.AddressText());
  } else {
    // The host name as it is, resolved by the system for IPv4 alone.
    std::string error;
    const std::vector<SocketAddress> found =
        SocketAddress::Resolve(hostname, SocketAddress::Family::IPv4, &error);
    if (found.empty()) throw std::runtime_error("cannot resolve " + hostname + " : " + error);
    address = found.front();
  }
  address.SetPort(static_cast<uint16_t>(port));

  m_Socket = Socket::Open(address.GetFamily());
  if (m_Config.UseAsyncConnect) {
    m_bConnecting = true;
    m_ConnectingWatch.Restart();
    const int status = m_Socket->BeginConnect(address);
    if (status != 0 && status != Socket::InProgress) m_ConnectError = status;
    return;
  }
  const int status = m_Socket->Connect(address);
  if (status == 0) {
    OnConnected(true);
  } else if (status == Socket::Refused || status == Socket::TimedOut) {
    OnConnected(false);
  } else {
    m_Socket.reset();
    throw SocketException(status, "connect to " + address.ToString());
  }
}

template <class... Args>
void Connector::Notify(const char* what, const Multicast<Args...>& callbacks, Args... args) {
  // A failing callback is the owner's fault, not the connection's: it is logged and the pump goes
  // on.
  try {
    callbacks(args...);
  } catch (const std::exception& e) {
    Log::WriteWarning("[{0}][{1}] {2}", nodename, what, ExceptionText(e));
  }
}

void Connector::OnConnected(bool bSuccessed) {
  m_bConnecting = false;
  m_ConnectError = 0;
  if (m_Socket) m_Socket->SetBlocking(false);
  bHandleOutput = !m_Config.UseEncrypt;
  const uint64_t generation = m_ConnectGeneration;

  if (!bSuccessed) {
    Log::WriteWarning("[{0}] Connect Failed : {1}:{2}", nodename, hostname, port);
    Notify<bool>("_OnConnected", _OnConnected, false);
    Notify<bool, Connector&>("_OnConnectedAdvance", _OnConnectedAdvance, false, *this);
    // A callback that connected again keeps its new connection.
    if (generation == m_ConnectGeneration) {
      Close();
      bConnected = false;
    }
    return;
  }

  if (m_Config.UseEncrypt) {
    m_RecvEncryptor.emplace(StreamCipherSettings::Current().ReceiveSeed);
    m_PacketPositionCheck = 4;
  }
  const bool socketConnected = m_Socket && m_Socket->Connected();
  strRemoteEndPoint = socketConnected ? m_Socket->RemoteEndPoint() : std::string();
  Log::WriteImportant("[{0}] Connected : {1}->{2}", nodename,
                      socketConnected ? m_Socket->LocalEndPoint() : std::string(),
                      strRemoteEndPoint);
  bDisconnecting = false;
  bConnected = true;
  if (m_Socket) {
    m_Socket->SetSendBufferSize(m_Config.SendBufferSize);
    m_Socket->SetReceiveBufferSize(m_Config.RecvBufferSize);
  }
  // Silence counts from the connect, not from the last connection's last byte.
  m_LastRecvTime = m_LastSendTime = MonotonicClock::Now();
  Verify();
  Notify<bool>("_OnConnected", _OnConnected, true);
  if (generation == m_ConnectGeneration)
    Notify<bool, Connector&>("_OnConnectedAdvance", _OnConnectedAdvance, true, *this);
}

void Connector::Verify() {
  std::vector<uint8_t> frame;
  PacketWriteFormatter::SerializeFrame(*verify.type, verify.record.get(),
                                       GetPacketFormatterConfig(), frame);
  SendStream(std::move(frame));
}

void Connector::OnVerifyFinished() {
  Notify<>("_OnVerified", _OnVerified);
}

// ---- The pump.

void Connector::Update() {
  if (!m_Socket) {
    if (bConnected) OnDisconnected();
    return;
  }
  if (m_bConnecting) {
    int error = m_ConnectError;
    const Socket::ConnectState state =
        error != 0 ? Socket::ConnectState::Failed : m_Socket->PollConnect(&error);
    if (state != Socket::ConnectState::Pending) {
      OnConnected(state == Socket::ConnectState::Connected);
    } else if (m_ConnectingWatch.Elapsed() > m_Config.ConnectTimeout) {
      OnConnected(false);
    }
    return;
  }
  // While output is held (before the first heartbeat of an enciphered connection) only the
  // silence check runs, so that a server that never sends one cannot hold the connection forever.
  PumpConnected(bHandleOutput);
}

bool Connector::Disconnect(int32_t error_code, const std::string& error_string,
                           const std::string& error_detail_string) {
  if (!Session::Disconnect(error_code, error_string, error_detail_string)) return false;
  const uint64_t generation = m_ConnectGeneration;
  Update();
  // A disconnect callback that connected again keeps its new connection.
  if (generation == m_ConnectGeneration) Close();
  return true;
}

void Connector::Close() {
  Session::Close();
  m_bConnecting = false;
  m_ConnectError = 0;
}

void Connector::OnDisconnected() {
  const int32_t code = m_Disconnect.error_code;
  const bool warning =
      code < 0 || code > static_cast<int32_t>(DisconnectErrorCode::Err_CustomBegin);
  const char* type = m_DisconnectType == DisconnectType::Disconnect ? "Disconnect" : "Disconnected";
  if (m_Disconnect.error_detail_string != m_Disconnect.error_string) {
    constexpr const char* format = "[{0}] OnDisconnected({1}:{2}) {3}, {4}, {5}, {6}";
    if (warning) {
      Log::WriteWarning(format, nodename, hostname, port, type, m_Disconnect.ErrorCodeString(),
                        m_Disconnect.error_string, m_Disconnect.error_detail_string);
    } else {
      Log::Write(format, nodename, hostname, port, type, m_Disconnect.ErrorCodeString(),
                 m_Disconnect.error_string, m_Disconnect.error_detail_string);
    }
  } else {
    constexpr const char* format = "[{0}] OnDisconnected({1}:{2}) {3}, {4}, {5}";
    if (warning) {
      Log::WriteWarning(format, nodename, hostname, port, type, m_Disconnect.ErrorCodeString(),
                        m_Disconnect.error_string);
    } else {
      Log::Write(format, nodename, hostname, port, type, m_Disconnect.ErrorCodeString(),
                 m_Disconnect.error_string);
    }
  }
  Session::OnDisconnected();
}

// ---- Control frames.

void Connector::handle_packet(PacketContainer& packet) {
  if (!packet.IsRaw()) {
    Session::handle_packet(packet);
    return;
  }
  PacketFormatterConfig& config = GetPacketFormatterConfig();
  const int16_t id = FrameId(packet);
  switch (id) {
    case PacketID::HeartbeatId: {
      const PacketHeartbeat heartbeat = ReadControl<PacketHeartbeat>(packet, config);
      if (m_Config.UseProtocolVersion && config.protocol_version == -1) {
        config.protocol_version = HeartbeatProtocolVersion;
      }
      if (m_Config.UseEncrypt && !bHandleOutput) {
        m_SendEncryptor.emplace(heartbeat.heartbeat_key);
        bHandleOutput = true;
      }
      PacketHeartbeatAck ack;
      ack.heartbeat_key = Encryptor::NextValue(heartbeat.heartbeat_key);
      SendStream(PacketWriteFormatter::Serialize(ack, config));
      return;
    }
    case PacketID::Verified: {
      const PacketVerified verified = ReadControl<PacketVerified>(packet, config);
      if (!m_Config.UseProtocolVersion) return;
      config.protocol_version = std::min(RecvPacketIdType().Version(), verified.protocol_version);
      m_Verified = true;
      ProcessWaitVerifyPackets();
      Log::WriteWarning("---------- ProtocolVersion : {0}", config.protocol_version);
      OnVerifyFinished();
      return;
    }
    case PacketID::DisconnectPacketId:
      SetDisconnectInfo(ReadControl<PacketDisconnect>(packet, config));
      return;
    default:
      throw std::runtime_error("wrong packet in handle_packet : " + std::to_string(id));
  }
}

}  // namespace KVL
