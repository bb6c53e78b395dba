/*
 * Creates an empty object from the catalogue entry, fills it from the reader by its type
 * description and passes it on in a container that owns it.
 */
#include "net/messages/CataloguePacketDeserializer.h"

#include <stdexcept>

#include "kvl/data/Format.h"
#include "kvl/net/PacketFormatException.h"
#include "kvl/net/PacketReadFormatter.h"

KVL::PacketContainer CataloguePacketDeserializer::deserialize_packet(
    const KVL::PacketFormatterConfig& config, KVL::BinaryReader& reader, int64_t recvIndex,
    uint16_t p_size) {
  const KVL::ValueInfo& type = *info_.entry->type;
  CatalogueObject object = info_.entry->make();
  try {
    KVL::PacketReadFormatter::Read(type, object.get(), reader, config);
  } catch (const KVL::PacketFormatException& e) {
    // Only a body that ends too early is reworded with its length and index; other format errors
    // pass through unchanged.
    if (e.GetReason() != KVL::PacketFormatException::Reason::EndOfData) throw;
    throw std::runtime_error(KVL::Format("[{0}] {1}, length : {2}, recvIndex : {3}",
                                         type.FullName(), e.what(), reader.Length(), recvIndex));
  }
  if (reader.Remaining() != 0) {
    throw std::runtime_error(KVL::Format("[{0}] Stream Left : {1}, recvIndex : {2}",
                                         type.FullName(), reader.Remaining(), recvIndex));
  }
  KVL::PacketContainer container;
  // Moving the object keeps its deleter, which a bare void pointer couldn't supply.
  container.packet = std::shared_ptr<void>(std::move(object));
  container.type = &type;
  container.attr = type.packet;
  container.packet_size = p_size;
  return container;
}
