#pragma once
// MessageCatalogue: the messages of each direction in id order, and every record, with their
// descriptions: for dispatch by id, handler registration checks, the packet tester, and the
// tests and fuzzers that walk every type.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "kvl/net/ValueInfo.h"
#include "net/messages/MessageTraits.h"

// A new object of a catalogue type known only by its description, owned.
using CatalogueObject = std::unique_ptr<void, void (*)(void*)>;

struct CatalogueType {
  std::string_view name;
  const KVL::ValueInfo* type;
  CatalogueObject (*make)();
};

struct MessageInfo {
  std::int16_t id;
  std::string_view member;  // the member of the direction's id enumeration
  std::string_view name;    // the class name
  KVL::PacketLogType logType;
  const CatalogueType* entry;  // the description and a maker
};

template <class T>
CatalogueObject MakeCatalogueObject() {
  return CatalogueObject(std::make_unique<T>().release(),
                         [](void* p) { std::default_delete<T>()(static_cast<T*>(p)); });
}

class MessageCatalogue {
 public:
  // Every message of a direction, sorted by id.
  static std::span<const MessageInfo> Messages(MessageDirection direction);
  // The message with this id in that direction, or null.
  static const MessageInfo* Find(MessageDirection direction, std::int16_t id);
  // Every record, each after those it holds.
  static std::span<const CatalogueType* const> Records();
  // Every message and record.
  static std::span<const CatalogueType* const> All();
};
