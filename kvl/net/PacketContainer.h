#pragma once
// KVL::PacketContainer: one received packet ready for handling: a message object with its
// description and packet attribute, or the raw frame of a control packet (no attribute).
// KVL::PACKET<T>: the packet attribute of a message class.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kvl/net/ValueInfo.h"

namespace KVL {

template <class T>
struct PACKET {
  static const PacketAttribute& Attr() {
    static_assert(
        requires { T::kvlPacketAttribute; }, "packet type is wrong");
    return T::kvlPacketAttribute;
  }
};

struct PacketContainer {
  std::shared_ptr<void> packet;           // the message; empty for a raw frame
  const ValueInfo* type = nullptr;        // the message's exact class
  std::vector<uint8_t> frame;             // the raw frame of a control packet
  const PacketAttribute* attr = nullptr;  // none for a raw frame
  uint16_t packet_size = 0;  // message: the length in its header; raw frame: its wire length

  bool IsRaw() const { return attr == nullptr; }
  // The message as a T, or null when it is no T.
  template <class T>
  T* As() const {
    return type == &T::kvlValueInfo ? static_cast<T*>(packet.get()) : nullptr;
  }
  // The message's class name, or "RawFrame" for a control frame.
  std::string ToString() const {
    return type != nullptr ? type->FullName() : std::string("RawFrame");
  }
};

}  // namespace KVL
