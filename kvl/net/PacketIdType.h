#pragma once
// KVL::PacketIdType: a packet-id enumeration known at run time: the identity that a message's
// attribute is matched against, its member names and its declared protocol version.
#include <cstdint>
#include <string>

#include "kvl/net/ValueInfo.h"

namespace KVL {

struct PacketIdType {
  const void* tag = nullptr;
  const EnumInfo* (*info)() = nullptr;

  template <class E>
  static PacketIdType Of() {
    static_assert(std::is_enum_v<E>, "a packet-id type is an enumeration");
    return PacketIdType{&detail::TypeTag<E>::value, &detail::EnumInfoOf<E>};
  }

  bool IsSet() const { return tag != nullptr; }
  const EnumInfo* Info() const { return info != nullptr ? info() : nullptr; }
  // The enumeration's name as the logs show it ("PID_G2C").
  std::string FullName() const;
  // The member name of a value, or null when the enumeration does not define it.
  const char* NameOf(int16_t id) const;
  bool IsDefined(int16_t id) const { return NameOf(id) != nullptr; }
  // The version declared on the enumeration (0 when it declares none).
  int16_t Version() const;

  // Whether the message's id is a value of this enumeration.
  bool Matches(const PacketAttribute& attr) const { return attr.idType == tag; }
  // The message's id in this enumeration; fails with "Packet Type is not matched : ..." when
  // its id belongs to another one.
  int16_t IdOf(const PacketAttribute& attr) const {
    if (!Matches(attr)) detail::ThrowPacketIdMismatch(attr, Info());
    return attr.GetPacketIdRaw();
  }

  bool operator==(const PacketIdType& other) const { return tag == other.tag; }
};

}  // namespace KVL
