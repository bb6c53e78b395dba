#include "kvl/net/RelayConnector.h"

#include <cstring>
#include <stdexcept>

#include "kvl/data/Format.h"
#include "kvl/data/Log.h"
#include "kvl/net/PacketLogFormatter.h"
#include "kvl/net/PacketWriteFormatter.h"
#include "kvl/net/RelayPacketHandlerManager.h"

namespace KVL {

RelayConnector::RelayConnector(
    std::string_view service_type, pugi::xml_node doc, std::string nodeName,
    std::string verifyString, std::shared_ptr<IPacketHandlerManager> packetHandlerManager,
    PacketIdType sendPacketIdType,
    std::shared_ptr<IRelayPacketHandlerManager> relayPacketHandlerManager)
    : PassedConnector(service_type, doc, std::move(nodeName), std::move(verifyString),
                      std::move(packetHandlerManager), sendPacketIdType,
                      VerifyRecord::Of<RelayPacketVerify>()),
      m_RelayPacketHandlerManager(std::move(relayPacketHandlerManager)) {
  if (!m_RelayPacketHandlerManager)
    throw std::invalid_argument("relayPacketHandlerManager is null");
  m_RelayPacketHandlerManager->CheckEmptyHandler(m_Config.CheckEmptyHandler);
  VerifyAs<RelayPacketVerify>().relay_protocol_version = RelayPacketIdType().Version();
}

RelayConnector::~RelayConnector() = default;

PacketIdType RelayConnector::RelayPacketIdType() const {
  return m_RelayPacketHandlerManager->GetPacketIdType();
}

void RelayConnector::SendRelay(const ValueInfo& type, const void* packet,
                               const PacketAttribute& attr, const int32_t* target) {
  if (!m_Socket || !m_Socket->Connected() || !Connected()) return;
  const PacketIdType relayType = RelayPacketIdType();
  const int16_t id = relayType.IdOf(attr);
  if (!relayType.IsDefined(id)) {
    throw std::runtime_error(
        Format("packet id:{0} is wrong, sendIndex : {1}", id, m_SendHandleCount));
  }
  std::vector<uint8_t> inner;
  PacketWriteFormatter::SerializeFrame(type, packet, GetPacketFormatterConfig(), inner);
  LogSentPacket(type, packet, attr._LogType, "[{0}] Send to relay : {2}, sendIndex : {3}");

  // The inner frame without its length, behind the relay header.
  const size_t body = inner.size() - 2;
  const size_t header = target != nullptr ? 8 : 4;
  std::vector<uint8_t> frame(header + body);
  const uint16_t length = static_cast<uint16_t>(frame.size());
  const int16_t relayId = target != nullptr ? PacketID::PeerRelay : PacketID::PeerRelayBroadcast;
  std::memcpy(frame.data(), &length, 2);
  std::memcpy(frame.data() + 2, &relayId, 2);
  if (target != nullptr) std::memcpy(frame.data() + 4, target, 4);
  std::memcpy(frame.data() + header, inner.data() + 2, body);
  SendStream(std::move(frame));
}

void RelayConnector::LogRelayReceived(const ValueInfo& type, const void* packet,
                                      PacketLogType logType, int32_t sendUserIndex) const {
  const PacketLogRule rule = PacketLogRule::Send(logType, GetSessionLogType());
  if (!rule.Logged() || !Log::IsEnabled(rule.important ? Log::_LogImportant : Log::_Log)) return;
  const std::string text = rule.form == PacketLogRule::Form::Name
                               ? type.FullName()
                               : PacketLogFormatter::SerializeDirect(&type, packet);
  constexpr const char* format = "[{0}] Receive from {1} : {2}, recvIndex : {3}";
  if (rule.important) {
    Log::WriteImportant(format, NodeName(), sendUserIndex, text, m_RecvHandleCount);
  } else {
    Log::Write(format, NodeName(), sendUserIndex, text, m_RecvHandleCount);
  }
}

void RelayConnector::handle_packet(PacketContainer& packet) {
  if (packet.IsRaw() && packet.frame.size() >= 4) {
    int16_t id;
    std::memcpy(&id, packet.frame.data() + 2, 2);
    if (id == PacketID::PeerRelay || id == PacketID::PeerRelayBroadcast) {
      if (packet.frame.size() < 8) throw std::runtime_error("relay frame without a sender index");
      int32_t sender;
      std::memcpy(&sender, packet.frame.data() + 4, 4);
      // From offset 6 the frame reads as an inner frame whose length field is the sender
      // index's upper half: used only as the logged size.
      auto container = m_RelayPacketHandlerManager->deserialize_packet(
          *this, std::span<const uint8_t>(packet.frame).subspan(6), m_RecvHandleCount);
      if (container) {
        m_RelayPacketHandlerManager->handle_relay_packet(
            *this, sender, id == PacketID::PeerRelayBroadcast, *container);
      }
      return;
    }
  }
  Connector::handle_packet(packet);
}

}  // namespace KVL
