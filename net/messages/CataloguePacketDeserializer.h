#pragma once
// CataloguePacketDeserializer: reads a message of a catalogue class, known only by its catalogue
// entry, from a frame: for connections that take messages by id without a class of their own (the
// sandbox's servers, the game connection's answers that have no handler of their own yet). The
// body must fill the class exactly, as with KVL::PacketDeserializer.
#include <cstdint>

#include "kvl/net/PacketDeserializer.h"
#include "net/messages/MessageCatalogue.h"

class CataloguePacketDeserializer final : public KVL::IPacketDeserializer {
 public:
  explicit CataloguePacketDeserializer(const MessageInfo& info) : info_(info) {}
  KVL::PacketContainer deserialize_packet(const KVL::PacketFormatterConfig& config,
                                          KVL::BinaryReader& reader, int64_t recvIndex,
                                          uint16_t p_size) override;

 private:
  const MessageInfo& info_;
};
