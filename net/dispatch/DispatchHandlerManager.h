#pragma once
// DispatchHandlerManager<ST>: the handler manager of the client's connections of class ST: the
// typed handlers of KVL::PacketHandlerManager, and handlers that take any message of one id as
// the catalogue describes it (the message read by its description, the handler given the message
// untyped). The game connection's messages that have no handler of their own yet go that way.
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "kvl/net/PacketHandlerManager.h"
#include "net/messages/CataloguePacketDeserializer.h"
#include "net/messages/MessageCatalogue.h"

template <class ST>
class DispatchHandlerManager : public KVL::PacketHandlerManager<ST> {
 public:
  // (connection, the message's catalogue entry, the message)
  using CatalogueHandler = std::function<void(ST& session, const MessageInfo& info, void* packet)>;

  using KVL::PacketHandlerManager<ST>::PacketHandlerManager;

  // Fails like AddHandler when the id has a handler.
  void AddCatalogueHandler(const MessageInfo& info, CatalogueHandler handler) {
    if (this->m_Handlers.contains(info.id))
      throw std::runtime_error("Already exist packetId : " + std::string(info.name));
    this->m_Handlers.emplace(info.id, std::make_unique<Handler>(info, std::move(handler)));
    if (!this->m_Deserializer.contains(info.id))
      this->m_Deserializer.emplace(info.id, std::make_unique<CataloguePacketDeserializer>(info));
  }
  // The handler for every message of the direction whose id has none yet (and that `include`
  // takes, when given).
  void AddCatalogueHandlers(MessageDirection direction, const CatalogueHandler& handler,
                            const std::function<bool(int16_t id)>& include = {}) {
    for (const MessageInfo& info : MessageCatalogue::Messages(direction)) {
      if (!this->IsExist(info.id) && (!include || include(info.id)))
        AddCatalogueHandler(info, handler);
    }
  }

 private:
  class Handler final : public KVL::IPacketHandler {
   public:
    Handler(const MessageInfo& info, CatalogueHandler handler)
        : info_(info), handler_(std::move(handler)) {}
    void handle_packet(KVL::Session& session, const KVL::PacketContainer& packet) override {
      if (packet.type != info_.entry->type || !packet.packet)
        throw std::runtime_error("packet doesn't matched with " + std::string(info_.name));
      session.LogReceivedPacket(*packet.type, packet.packet.get(), info_.logType,
                                packet.packet_size);
      ST* typed = dynamic_cast<ST*>(&session);
      if (typed == nullptr) throw std::runtime_error("SessionType is wrong");
      if (handler_) handler_(*typed, info_, packet.packet.get());
    }

   private:
    const MessageInfo& info_;
    CatalogueHandler handler_;
  };
};
