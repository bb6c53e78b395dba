#pragma once
// The dispatch of relayed messages: KVL::IRelayPacketHandlerManager and its typed form
// KVL::RelayPacketHandlerManager<ST>, whose handlers KVL::RelayPacketHandler<PT> receive the
// sender's index and whether the message went to the whole group.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "kvl/data/Format.h"
#include "kvl/net/IPacketHandlerManager.h"
#include "kvl/net/PacketHandler.h"
#include "kvl/net/RelayConnector.h"

namespace KVL {

class IRelayPacketHandler : public IPacketHandler {
 public:
  void handle_packet(Session&, const PacketContainer&) override {}
  virtual void handle_relay_packet(RelayConnector& session, int32_t sendUserIndex, bool bBroadcast,
                                   const PacketContainer& packet) = 0;
};

template <class PT>
class RelayPacketHandler final : public IRelayPacketHandler {
 public:
  using _RelayPacketHandler =
      std::function<void(int32_t sendUserIndex, bool bBroadcast, PT& packet)>;

  explicit RelayPacketHandler(_RelayPacketHandler handler) : handler(std::move(handler)) {}

  void handle_relay_packet(RelayConnector& session, int32_t sendUserIndex, bool bBroadcast,
                           const PacketContainer& container) override {
    PT* packet = container.As<PT>();
    if (packet == nullptr) ThrowNotOfClass(session.NodeName(), PT::kvlValueInfo);
    session.LogRelayReceived(PT::kvlValueInfo, packet, PT::kvlPacketAttribute._LogType,
                             sendUserIndex);
    if (handler) handler(sendUserIndex, bBroadcast, *packet);
  }

  _RelayPacketHandler handler;
};

class IRelayPacketHandlerManager : public IPacketHandlerManager {
 public:
  using IPacketHandlerManager::IPacketHandlerManager;

  // Relayed messages arrive through handle_relay_packet alone.
  void handle_packet(Session&, const PacketContainer&) override {}
  virtual void handle_relay_packet(RelayConnector& session, int32_t sendUserIndex, bool bBroadcast,
                                   const PacketContainer& packet) = 0;
};

template <class ST>
class RelayPacketHandlerManager : public IRelayPacketHandlerManager {
 public:
  template <class PT>
  using _RelayPacketHandler = typename RelayPacketHandler<PT>::_RelayPacketHandler;

  explicit RelayPacketHandlerManager(PacketIdType packetIdType)
      : IRelayPacketHandlerManager(packetIdType) {}

  const std::type_info& SessionType() const override { return typeid(ST); }

  template <class PT>
  void AddHandler(_RelayPacketHandler<PT> handler) {
    this->template Register<PT>(std::make_unique<RelayPacketHandler<PT>>(std::move(handler)));
  }
  template <class PT>
  void AddDummyHandler() {
    AddHandler<PT>([](int32_t, bool, PT&) {});
  }

  void handle_relay_packet(RelayConnector& session, int32_t sendUserIndex, bool bBroadcast,
                           const PacketContainer& packet) override {
    auto* handler = dynamic_cast<IRelayPacketHandler*>(&FindHandler(packet));
    if (handler == nullptr)
      throw std::runtime_error("Packet handler isn't a relay handler:" + packet.ToString());
    handler->handle_relay_packet(session, sendUserIndex, bBroadcast, packet);
  }
};

}  // namespace KVL
