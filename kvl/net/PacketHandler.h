#pragma once
// KVL::IPacketHandler, KVL::PacketHandler<ST, PT>: the handler of one message class PT on
// connections of the class ST. It checks both classes, logs the receipt by the connection's
// level and calls the callback with the typed connection and message; all but the call is
// KVL::MessageHandler's, shared by every class.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "kvl/data/Format.h"
#include "kvl/net/IPacketHandlerManager.h"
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

// The checks and the receipt log of every typed handler, compiled once: a message class adds only
// its final call.
class MessageHandler : public IPacketHandler {
 public:
  void handle_packet(Session& session, const PacketContainer& container) final;

 protected:
  explicit MessageHandler(const ValueInfo& type)
      : m_Type(type), m_LogType(type.packet->_LogType), m_LoggedAt(LoggedAt(m_LogType)) {}
  // Called with a message of the class, after its receipt is logged.
  virtual void Call(Session& session, void* packet) = 0;

  // The connection as an ST; fails when it is of another class.
  template <class ST>
  static ST& SessionAs(Session& session) {
    // The exact class is the common case, and much cheaper to check than a cast.
    ST* typed =
        typeid(session) == typeid(ST) ? static_cast<ST*>(&session) : dynamic_cast<ST*>(&session);
    if (typed == nullptr) ThrowWrongSessionType();
    return *typed;
  }

 private:
  friend class IPacketHandlerManager;
  // The work of handle_packet, inline where the manager calls it from its id table.
  void Handle(Session& session, const PacketContainer& container) {
    if (container.type != &m_Type) ThrowNotOfClass(session.NodeName(), m_Type);
    void* packet = container.packet.get();
    const SessionLogType level = session.GetSessionLogType();
    const auto column = static_cast<uint32_t>(level);
    if (column < 4 ? ((m_LoggedAt >> column) & 1u) != 0
                   : PacketLogRule::Receive(m_LogType, level).Logged()) {
      session.LogReceivedPacket(m_Type, packet, m_LogType, container.packet_size);
    }
    Call(session, packet);
  }

  // Bit n: a receipt is logged at the connection level n (of the four).
  static constexpr uint8_t LoggedAt(PacketLogType type) {
    uint8_t bits = 0;
    for (uint32_t level = 0; level < 4; ++level) {
      if (PacketLogRule::Receive(type, static_cast<SessionLogType>(level)).Logged()) {
        bits = static_cast<uint8_t>(bits | (1u << level));
      }
    }
    return bits;
  }

  const ValueInfo& m_Type;
  PacketLogType m_LogType;
  uint8_t m_LoggedAt;
};

inline void IPacketHandlerManager::HandleTyped(Session& session, MessageHandler& handler,
                                               int16_t id, const PacketContainer& packet) {
  if (_OnPreHandle) _OnPreHandle(id, packet);
  handler.Handle(session, packet);
  if (_OnPostHandle) _OnPostHandle(id, packet);
}

template <class ST, class PT>
class PacketHandler final : public MessageHandler {
 public:
  using _PacketHandler = std::function<void(ST& session, PT& packet)>;

  explicit PacketHandler(_PacketHandler handler)
      : MessageHandler(PT::kvlValueInfo), handler(std::move(handler)) {}

  _PacketHandler handler;

 private:
  void Call(Session& session, void* packet) override {
    ST& typed = SessionAs<ST>(session);
    if (handler) handler(typed, *static_cast<PT*>(packet));
  }
};

// A handler that is a plain function and a value kept for it, given the message untyped: nothing
// of it is made per message class, for files that register many handlers; the function is the
// message class's own.
template <class ST, class Context>
class PacketCallHandler final : public MessageHandler {
 public:
  using Function = void (*)(ST& session, void* packet, const Context& context);

  PacketCallHandler(const ValueInfo& type, Function function, Context context)
      : MessageHandler(type), m_Function(function), m_Context(std::move(context)) {}

 private:
  void Call(Session& session, void* packet) override {
    m_Function(SessionAs<ST>(session), packet, m_Context);
  }

  Function m_Function;
  Context m_Context;
};

}  // namespace KVL
