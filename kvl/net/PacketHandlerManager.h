#pragma once
// KVL::PacketHandlerManager<ST>: the handler manager of connections of the class ST, with one
// typed handler per message class. Two variants: PacketHandlerManagerRemovable<ST>, whose
// handlers can be taken off again, and DummyPacketHandlerManager<ST>, which drops messages of
// defined ids that nothing registered instead of failing.
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "kvl/net/IPacketHandlerManager.h"
#include "kvl/net/PacketHandler.h"

namespace KVL {

template <class ST>
class PacketHandlerManager : public IPacketHandlerManager {
 public:
  template <class PT>
  using _PacketHandler = typename PacketHandler<ST, PT>::_PacketHandler;

  explicit PacketHandlerManager(PacketIdType packetIdType) : IPacketHandlerManager(packetIdType) {
    this->m_KeepsBaseDispatch = true;
  }

  const std::type_info& SessionType() const override { return typeid(ST); }
  // Final: connections read and hand over the frames of typed handlers themselves, as these do.
  void handle_packet(Session& session, const PacketContainer& packet) final {
    IPacketHandlerManager::handle_packet(session, packet);
  }
  bool deserialize_packet(Session& session, std::span<const uint8_t> frame, int64_t recvIndex,
                          PacketContainer& out) final {
    return IPacketHandlerManager::deserialize_packet(session, frame, recvIndex, out);
  }
  using IPacketHandlerManager::deserialize_packet;

  // Fails with "Already exist packetId : " and PT's name when PT's id has a handler.
  template <class PT>
  void AddHandler(_PacketHandler<PT> handler) {
    this->template Register<PT>(std::make_unique<PacketHandler<ST, PT>>(std::move(handler)));
  }
  // The handler of the message that `type` describes as a plain function, given the message
  // untyped and `context`.
  template <class Context>
  void AddHandler(const ValueInfo& type, typename PacketCallHandler<ST, Context>::Function function,
                  Context context) {
    this->Register(
        type, std::make_unique<PacketCallHandler<ST, Context>>(type, function, std::move(context)));
  }
  // Packets of PT are read, logged and dropped.
  template <class PT>
  void AddDummyHandler() {
    AddHandler<PT>([](ST&, PT&) {});
  }
};

template <class ST>
class PacketHandlerManagerRemovable : public PacketHandlerManager<ST> {
 public:
  using PacketHandlerManager<ST>::PacketHandlerManager;

  // Removes the handler of PT's id (its deserializer stays); fails with "not exist packetId : "
  // and the class's name when there is none.
  template <class PT>
  void RemoveHandler() {
    RemoveHandler(PT::kvlValueInfo);
  }
  void RemoveHandler(const ValueInfo& type) {
    if (type.packet == nullptr || !this->m_PacketIdType.Matches(*type.packet) ||
        !this->EraseHandler(type.packet->GetPacketIdRaw())) {
      throw std::runtime_error("not exist packetId : " + type.FullName());
    }
  }
};

template <class ST>
class DummyPacketHandlerManager : public PacketHandlerManager<ST> {
 public:
  using PacketHandlerManager<ST>::PacketHandlerManager;

 protected:
  bool DropsUnregisteredPackets() const override { return true; }
};

}  // namespace KVL
