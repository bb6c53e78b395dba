#include "kvl/net/PacketIdType.h"

namespace KVL {

std::string PacketIdType::FullName() const {
  const EnumInfo* names = Info();
  return names != nullptr ? std::string(names->name) : std::string("enum");
}

const char* PacketIdType::NameOf(int16_t id) const {
  const EnumInfo* names = Info();
  return names != nullptr ? names->NameOf(id) : nullptr;
}

int16_t PacketIdType::Version() const {
  const EnumInfo* names = Info();
  return names != nullptr ? names->version : 0;
}

}  // namespace KVL
