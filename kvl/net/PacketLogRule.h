#pragma once
// KVL::PacketLogRule: whether and how a packet is logged, from its own log type and the
// connection's level. Sending and receiving differ in one cell: a packet of log type None is
// shown in full on receipt when the connection logs Always.
#include "kvl/net/DisconnectErrorCode.h"
#include "kvl/net/ValueInfo.h"

namespace KVL {

struct PacketLogRule {
  enum class Form { None, Name, Detail };
  Form form = Form::None;
  bool important = false;  // the important level instead of the plain one

  bool Logged() const { return form != Form::None; }

  static constexpr PacketLogRule Send(PacketLogType packet, SessionLogType session) {
    return Pick(packet, session, false);
  }
  static constexpr PacketLogRule Receive(PacketLogType packet, SessionLogType session) {
    return Pick(packet, session, true);
  }

 private:
  static constexpr PacketLogRule Pick(PacketLogType packet, SessionLogType session, bool receive) {
    constexpr PacketLogRule none{Form::None, false}, name{Form::Name, false},
        detail{Form::Detail, false}, marked{Form::Detail, true};
    const int column = static_cast<int>(session);  // None, NameOnly, Detail, Always
    switch (packet) {
      case PacketLogType::None:
        return receive && session == SessionLogType::Always ? detail : none;
      case PacketLogType::NameOnly:
        return column == 0 ? none : name;
      case PacketLogType::Detail:
        return column == 0 ? none : column == 1 ? name : detail;
      case PacketLogType::Always:
        return detail;
      case PacketLogType::Important:
        return column == 1 ? name : marked;
    }
    return none;
  }
};

}  // namespace KVL
