#include "kvl/net/ServerSession.h"

#include <cstring>
#include <stdexcept>

#include "kvl/net/IPacketHandlerManager.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "kvl/net/StreamCipherSettings.h"

namespace KVL {

ServerSession::ServerSession(std::unique_ptr<Socket> accepted,
                             std::shared_ptr<IPacketHandlerManager> packetHandlerManager,
                             Settings settings)
    : settings_(std::move(settings)) {
  if (!accepted || !packetHandlerManager)
    throw std::invalid_argument("ServerSession needs a socket and a manager");
  m_PacketHandlerManager = std::move(packetHandlerManager);
  m_Socket = std::move(accepted);
  m_Socket->SetBlocking(false);
  m_Socket->SetSendBufferSize(settings_.SendBufferSize);
  m_Socket->SetReceiveBufferSize(settings_.RecvBufferSize);
  if (settings_.PingTime > TimeSpan()) ping_ = MakePingPacket();
  strRemoteEndPoint = m_Socket->RemoteEndPoint();
  // The client reads with the fixed seed from its connect on.
  if (settings_.UseEncrypt) m_SendEncryptor.emplace(StreamCipherSettings::Current().ReceiveSeed);
  bConnected = true;
}

ServerSession::~ServerSession() = default;

PacketIdType ServerSession::RecvPacketIdType() const {
  return m_PacketHandlerManager->GetPacketIdType();
}

void ServerSession::Update() {
  if (!m_Socket) {
    if (bConnected) OnDisconnected();
    return;
  }
  PumpConnected(true);
}

void ServerSession::SendHeartbeat(int64_t key) {
  PacketHeartbeat heartbeat;
  heartbeat.heartbeat_key = key;
  if (!SendStream(PacketWriteFormatter::Serialize(heartbeat, GetPacketFormatterConfig()))) return;
  expectedAcks_.push_back(Encryptor::NextValue(key));
  if (!heartbeatSent_) {
    heartbeatSent_ = true;
    // The client's send cipher starts from this key when it reads the heartbeat.
    if (settings_.UseEncrypt) {
      m_RecvEncryptor.emplace(key);
      m_PacketPositionCheck = 4;
    }
  }
}

void ServerSession::SendVerified(int16_t protocol_version) {
  PacketVerified verified;
  verified.protocol_version = protocol_version;
  SendStream(PacketWriteFormatter::Serialize(verified, GetPacketFormatterConfig()));
}

bool ServerSession::Disconnect(int32_t error_code, const std::string& error_string,
                               const std::string& error_detail_string) {
  if (!Session::Disconnect(error_code, error_string, error_detail_string)) return false;
  Update();
  return true;
}

void ServerSession::handle_packet(PacketContainer& packet) {
  if (!packet.IsRaw()) {
    Session::handle_packet(packet);
    return;
  }
  if (packet.frame.size() < 4)
    throw std::runtime_error("wrong packet in handle_packet : short frame");
  int16_t id;
  std::memcpy(&id, packet.frame.data() + 2, 2);
  switch (id) {
    case PacketID::VerifyPacketId:
    case PacketID::PassedVerifyPacketId:
    case PacketID::RelayVerifyPacketId:
    case PacketID::MasterVerifyPacketId:
    case PacketID::VersionedVerifyPacketId:
    case PacketID::SSConnectorVerifyPacketId:
    case PacketID::VersionKeyVerifyPacketId:
    case PacketID::ContentsVersionKeyVerifyPacketId:
      if (OnVerify) OnVerify(*this, id, packet.frame);
      return;
    case PacketID::HeartbeatAckId: {
      const PacketHeartbeatAck ack = ReadBody<PacketHeartbeatAck>(packet.frame);
      bool expected = false;
      if (!expectedAcks_.empty()) {
        expected = expectedAcks_.front() == ack.heartbeat_key;
        expectedAcks_.pop_front();
      }
      if (OnHeartbeatAck) OnHeartbeatAck(*this, ack.heartbeat_key, expected);
      return;
    }
    case PacketID::DisconnectPacketId:
      SetDisconnectInfo(ReadBody<PacketDisconnect>(packet.frame));
      return;
    case PacketID::PeerRelay:
    case PacketID::PeerRelayBroadcast:
      if (OnRelay) OnRelay(*this, packet.frame);
      return;
    default:
      throw std::runtime_error("wrong packet in handle_packet : " + std::to_string(id));
  }
}

}  // namespace KVL
