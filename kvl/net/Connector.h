#pragma once
// KVL::Connector: the client side of one server connection. It reads its settings from a node
// of the network configuration document, connects (blocking, or without waiting and with a
// time-out), sends its verify record as the first frame, answers the server's heartbeats (the
// first one also starts the send cipher), negotiates the protocol version when the server's
// verified answer arrives, and reports connect, verify and disconnect through callbacks.
//
// The owner calls Update once per frame while Connected or Connecting. A loss is reported on the
// next Update; Disconnect reports it before it returns. Callbacks may connect again.
//
// The handshake on the wire:
//   plain:       connect; verify frame out on the next pump; each heartbeat answered; the
//                verified frame fixes the protocol version and releases the waiting messages
//   enciphered:  connect starts the receive cipher and holds output; the first heartbeat starts
//                the send cipher and releases output (verify frame first, then the answer)
//
// The configuration node, at "Configs/" + node name:
//   <Log {service type}="Detail" CheckEmptyHandler="Log"/>             required, names any case
//   <BufferSize Send="65536" Receive="65536"/>                          required, bytes
//   <Connector UseAsyncConnect="True" Timeout="5" PingTime="10" PingCheckTime="30"/>
//        UseAsyncConnect, Timeout (whole seconds) required; PingTime (seconds) absent: no
//        keep-alive and no ping check; PingCheckTime absent or 0: no silence check
//   <Packet UseEncrypt="False" ConvertDatetime="True" UseProtocolVersion="True"
//   IgnoreTimeZone="True"/>
//        all required but IgnoreTimeZone (default true)
//   <Option UseIPAddress="True"/>                                       default true
//
// Where the frame loop waits: name resolution in ConnectTo, and the whole connect when
// "UseAsyncConnect" is false. An asynchronous connect is a non-blocking connect that Update polls.
#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "kvl/data/EnumNames.h"
#include "kvl/data/TimeSpan.h"
#include "kvl/net/ControlPackets.h"
#include "kvl/net/IPacketHandlerManager.h"
#include "kvl/net/MonotonicClock.h"
#include "kvl/net/Multicast.h"
#include "kvl/net/Session.h"
#include "kvl/net/SocketAddress.h"
#include "kvl/net/StreamCipherSettings.h"

namespace KVL {

class Connector : public Session {
 public:
  struct ConnectorConfig {
    ::KVL::SessionLogType SessionLogType = ::KVL::SessionLogType::None;
    CheckEmptyHandlerType CheckEmptyHandler = CheckEmptyHandlerType::Log;
    TimeSpan ConnectTimeout;
    bool UseAsyncConnect = false;
    int32_t SendBufferSize = 0;
    int32_t RecvBufferSize = 0;
    bool UseEncrypt = false;
    bool UseConvertDatetime = false;
    bool IgnoreTimeZone = true;
    bool UseProtocolVersion = false;
    TimeSpan PingTime;
    TimeSpan PingCheckTime;
    bool Option_UseIPAddress = true;
  };

  using OnConnectedDelegate = std::function<void(bool bConnected)>;
  using OnConnectedAdvanceDelegate = std::function<void(bool bConnected, Connector& connector)>;
  using OnVerifiedDelegate = std::function<void()>;

  // The protocol version that a heartbeat fixes while none is negotiated yet.
  static constexpr int16_t HeartbeatProtocolVersion = 22;

  // Reads the node "Configs/{nodeName}" of doc and runs the handler manager's coverage check;
  // a required key that is missing or unreadable fails. The verify text is verifyString, a
  // point and the send enumeration's name.
  Connector(std::string_view service_type, pugi::xml_node doc, std::string nodeName,
            std::string verifyString, std::shared_ptr<IPacketHandlerManager> packetHandlerManager,
            PacketIdType sendPacketIdType);
  ~Connector() override;

  // ---- Connecting and the pump.
  void ConnectTo(const std::string& hostname);  // the stored port
  void ConnectTo(const std::string& hostname, int32_t port);
  // Completes or times out a connect under way, then input, handling, output and the ping check.
  void Update();
  // Sends the disconnect record, closes and reports the loss (the owner's callback runs inside
  // this call). False when not connected.
  bool Disconnect(int32_t error_code, const std::string& error_string,
                  const std::string& error_detail_string) override;
  using Session::Disconnect;
  void Close() override;

  // ---- Configuration.
  const std::string& NodeName() const override { return nodename; }
  int32_t SendBufferSize() const override { return m_Config.SendBufferSize; }
  int32_t RecvBufferSize() const override { return m_Config.RecvBufferSize; }
  PacketIdType SendPacketIdType() const override { return m_SendPacketIdType; }
  PacketIdType RecvPacketIdType() const override;
  SessionLogType GetSessionLogType() const override { return m_Config.SessionLogType; }
  const std::vector<uint8_t>* PingPacket() const override {
    return m_PingPacket ? &*m_PingPacket : nullptr;
  }
  TimeSpan PingTime() const override { return m_Config.PingTime; }
  // The session's temporary ping-check time when set, else the configured one.
  TimeSpan PingCheckTime() const override;
  // True when the connection negotiates no protocol version, else once the server verified it.
  bool Verified() const override;
  // Made on first use; one object for the connector's life, changed in place by the handshake.
  PacketFormatterConfig& GetPacketFormatterConfig() override;

  CheckEmptyHandlerType CheckEmptyHandler() const { return m_Config.CheckEmptyHandler; }
  bool UseEncrypt() const { return m_Config.UseEncrypt; }
  TimeSpan ConnectTimeout() const { return m_Config.ConnectTimeout; }
  bool UseAsyncConnect() const { return m_Config.UseAsyncConnect; }
  bool Connecting() const { return m_bConnecting; }
  const std::string& Hostname() const { return hostname; }
  int32_t Port() const { return port; }
  ConnectorConfig GetConfig() const { return m_Config; }
  void SetSessionLogType(::KVL::SessionLogType type) { m_Config.SessionLogType = type; }
  void SetNodeName(std::string name) { nodename = std::move(name); }
  const PacketVerify& GetVerify() const { return *verify.record; }

  // ---- Callbacks (Add answers a token for Remove).
  void OnConnectedCallback(OnConnectedDelegate callback) { _OnConnected.Set(std::move(callback)); }
  void OnConnectedAdvanceCallback(OnConnectedAdvanceDelegate callback) {
    _OnConnectedAdvance.Set(std::move(callback));
  }
  void OnVerified(OnVerifiedDelegate callback) { _OnVerified.Set(std::move(callback)); }
  uint64_t AddConnectedCallback(OnConnectedDelegate callback) {
    return _OnConnected.Add(std::move(callback));
  }
  void RemoveConnectedCallback(uint64_t token) { _OnConnected.Remove(token); }
  uint64_t AddConnectedAdvanceCallback(OnConnectedAdvanceDelegate callback) {
    return _OnConnectedAdvance.Add(std::move(callback));
  }
  void RemoveConnectedAdvanceCallback(uint64_t token) { _OnConnectedAdvance.Remove(token); }

  // The first address of the host that is no any-address, IPv4 or IPv6; none when there is
  // none (a failure of the resolution is logged as a warning).
  static std::optional<SocketAddress> GetIPAddress(const std::string& hostname);

 protected:
  // The verify record of a connector class: made once, sent at each connect.
  struct VerifyRecord {
    std::shared_ptr<PacketVerify> record;
    const ValueInfo* type = nullptr;

    template <class T>
    static VerifyRecord Of() {
      return VerifyRecord{std::make_shared<T>(), &T::kvlValueInfo};
    }
  };

  Connector(std::string_view service_type, pugi::xml_node doc, std::string nodeName,
            std::string verifyString, std::shared_ptr<IPacketHandlerManager> packetHandlerManager,
            PacketIdType sendPacketIdType, VerifyRecord verifyRecord);

  template <class T>
  T& VerifyAs() {
    return static_cast<T&>(*verify.record);
  }

  // Fails when the handler manager serves another connector class than `own` ("Session Type is
  // wrong ..."). A base constructor cannot see the connector's own class, so the most-derived
  // class checks at its construction (CheckedConnector); one that does not is checked at its
  // first connect.
  void CheckSessionType(const std::type_info& own);

  // Queues the verify record as a frame.
  virtual void Verify();
  virtual void LoadConfig(pugi::xml_node node, std::string_view service_type);
  virtual void OnConnected(bool bSuccessed);
  virtual void OnVerifyFinished();
  virtual void _Connect();

  // Takes the control frames: heartbeat, verified and disconnect records.
  void handle_packet(PacketContainer& packet) override;
  void OnDisconnected() override;
  // In the negotiated version's window (every class while none is negotiated).
  bool IsSendVersion(const PacketAttribute& attr) const override;

  bool m_Verified = false;
  std::optional<PacketFormatterConfig> m_PacketFormatterConfig;
  PacketIdType m_SendPacketIdType;
  Multicast<bool> _OnConnected;
  Multicast<bool, Connector&> _OnConnectedAdvance;
  Multicast<> _OnVerified;
  ConnectorConfig m_Config;
  std::string nodename;
  std::string hostname;
  int32_t port = 0;
  bool bHandleOutput = false;
  VerifyRecord verify;
  bool m_bConnecting = false;
  Stopwatch m_ConnectingWatch;
  std::optional<std::vector<uint8_t>> m_PingPacket;

 private:
  template <class... Args>
  void Notify(const char* what, const Multicast<Args...>& callbacks, Args... args);

  int m_ConnectError = 0;            // a connect that failed as it began, reported on the next pump
  uint64_t m_ConnectGeneration = 0;  // counts connects; a callback that connected again shows here
  bool m_SessionTypeChecked = false;
};

// A connector class Self on Base whose construction fails when the handler manager it is given
// serves another connector class: `class GameLink : public CheckedConnector<GameLink, Base>`.
template <class Self, class Base>
class CheckedConnector : public Base {
 public:
  template <class... Args>
  explicit CheckedConnector(Args&&... args) : Base(std::forward<Args>(args)...) {
    this->CheckSessionType(typeid(Self));
  }
};

template <>
struct EnumNames<SessionLogType> {
  static constexpr std::string_view TypeName = "SessionLogType";
  static constexpr std::pair<std::string_view, SessionLogType> Entries[] = {
      {"None", SessionLogType::None},
      {"NameOnly", SessionLogType::NameOnly},
      {"Detail", SessionLogType::Detail},
      {"Always", SessionLogType::Always}};
};

template <>
struct EnumNames<CheckEmptyHandlerType> {
  static constexpr std::string_view TypeName = "CheckEmptyHandlerType";
  static constexpr std::pair<std::string_view, CheckEmptyHandlerType> Entries[] = {
      {"Log", CheckEmptyHandlerType::Log},
      {"Exception", CheckEmptyHandlerType::Exception},
      {"Manual", CheckEmptyHandlerType::Manual}};
};

}  // namespace KVL
