#pragma once
// KVL::IPacketHandler, KVL::PacketHandler<ST, PT>: the handler of one message class PT on
// connections of the class ST. It checks both classes, logs the receipt by the connection's
// level and calls the callback with the typed connection and message.
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "kvl/data/Format.h"
#include "kvl/net/PacketContainer.h"
#include "kvl/net/Session.h"

namespace KVL {

class IPacketHandler {
 public:
  virtual ~IPacketHandler() = default;
  virtual void handle_packet(Session& session, const PacketContainer& packet) = 0;

 protected:
  // The failures of the typed handlers, out of line and shared by every message class.
  [[noreturn]] static void ThrowNotOfClass(const std::string& nodeName, const ValueInfo& type);
  [[noreturn]] static void ThrowWrongSessionType();
};

template <class ST, class PT>
class PacketHandler final : public IPacketHandler {
 public:
  using _PacketHandler = std::function<void(ST& session, PT& packet)>;

  explicit PacketHandler(_PacketHandler handler) : handler(std::move(handler)) {}

  void handle_packet(Session& session, const PacketContainer& container) override {
    PT* packet = container.As<PT>();
    if (packet == nullptr) ThrowNotOfClass(session.NodeName(), PT::kvlValueInfo);
    if (PacketLogRule::Receive(PT::kvlPacketAttribute._LogType, session.GetSessionLogType())
            .Logged()) {
      session.LogReceivedPacket(PT::kvlValueInfo, packet, PT::kvlPacketAttribute._LogType,
                                container.packet_size);
    }
    // The exact class is the common case, and much cheaper to check than a cast.
    ST* typed = typeid(session) == typeid(ST) ? static_cast<ST*>(&session)
                                              : dynamic_cast<ST*>(&session);
    if (typed == nullptr) ThrowWrongSessionType();
    if (handler) handler(*typed, *packet);
  }

  _PacketHandler handler;
};

}  // namespace KVL
