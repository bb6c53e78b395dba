#pragma once
// KVL::RelayConnector: a passed connector that also relays messages between clients through the
// server: to one peer, or to every peer of the relay group. Relay messages have their own
// packet-id enumeration and handler manager, skip the verification wait and the version check.
//
// Relay frames (the inner message is a writer's frame without its two length bytes):
//   to one peer   uint16 length (inner + 6), int16 PeerRelay (0xFD06), int32 target index, inner
//   to all peers  uint16 length (inner + 2), int16 PeerRelayBroadcast (0xFD05), inner
//   received      uint16 length, int16 either id, int32 sender index, inner id and body
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kvl/net/PassedConnector.h"

namespace KVL {

class IRelayPacketHandlerManager;

class RelayConnector : public PassedConnector {
 public:
  RelayConnector(std::string_view service_type, pugi::xml_node doc, std::string nodeName,
                 std::string verifyString,
                 std::shared_ptr<IPacketHandlerManager> packetHandlerManager,
                 PacketIdType sendPacketIdType,
                 std::shared_ptr<IRelayPacketHandlerManager> relayPacketHandlerManager);
  ~RelayConnector() override;

  PacketIdType RelayPacketIdType() const;
  IRelayPacketHandlerManager* GetRelayPacketHandlerManager() const {
    return m_RelayPacketHandlerManager.get();
  }

  // Nothing happens while not connected. Fails for a message whose id the relay enumeration
  // does not define.
  template <class T>
  void SendRelayPacket(int32_t userIndex, const T& packet) {
    SendRelay(T::kvlValueInfo, &packet, PACKET<T>::Attr(), &userIndex);
  }
  template <class T>
  void BroadcastRelayPacket(const T& packet) {
    SendRelay(T::kvlValueInfo, &packet, PACKET<T>::Attr(), nullptr);
  }

  // The receipt log of a relayed message (by the send log's rules).
  void LogRelayReceived(const ValueInfo& type, const void* packet, PacketLogType logType,
                        int32_t sendUserIndex) const;

 protected:
  void handle_packet(PacketContainer& packet) override;

 private:
  void SendRelay(const ValueInfo& type, const void* packet, const PacketAttribute& attr,
                 const int32_t* target);

  std::shared_ptr<IRelayPacketHandlerManager> m_RelayPacketHandlerManager;
};

}  // namespace KVL
