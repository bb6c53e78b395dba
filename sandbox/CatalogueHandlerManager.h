#pragma once
// CatalogueHandlerManager: the handler manager of a sandbox connection. It reads every message of
// one direction of the catalogue, whatever its class, and hands it to one callback; an id that
// the direction does not define fails as in any manager (the session disconnects).
#include <functional>
#include <typeinfo>

#include "kvl/net/IPacketHandlerManager.h"
#include "kvl/net/ServerSession.h"
#include "net/messages/MessageCatalogue.h"

class CatalogueHandlerManager : public KVL::IPacketHandlerManager {
 public:
  using Callback = std::function<void(const MessageInfo& info, const KVL::PacketContainer& packet)>;

  CatalogueHandlerManager(MessageDirection direction, Callback callback);

  const std::type_info& SessionType() const override { return typeid(KVL::ServerSession); }
  void handle_packet(KVL::Session& session, const KVL::PacketContainer& packet) override;
  bool deserialize_packet(KVL::Session& session, std::span<const uint8_t> frame, int64_t recvIndex,
                          KVL::PacketContainer& out) override;

  // The id enumeration of a direction.
  static KVL::PacketIdType IdTypeOf(MessageDirection direction);

 private:
  MessageDirection direction_;
  Callback callback_;
};
