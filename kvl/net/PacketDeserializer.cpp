#include "kvl/net/PacketDeserializer.h"

#include <utility>

namespace KVL {

PacketContainer IPacketDeserializer::ReadWhole(const ValueInfo& type, const PacketAttribute& attr,
                                               std::shared_ptr<void> packet, BinaryReader& reader,
                                               const PacketFormatterConfig& config,
                                               int64_t recvIndex, uint16_t p_size) {
  PacketContainer container;
  container.packet = std::move(packet);
  ReadWhole(type, attr, container, reader, config, recvIndex, p_size);
  return container;
}

void IPacketDeserializer::ReadWhole(const ValueInfo& type, const PacketAttribute& attr,
                                    PacketContainer& container, BinaryReader& reader,
                                    const PacketFormatterConfig& config, int64_t recvIndex,
                                    uint16_t p_size) {
  try {
    PacketReadFormatter::Read(type, container.packet.get(), reader, config);
  } catch (const PacketFormatException& e) {
    if (e.GetReason() != PacketFormatException::Reason::EndOfData) throw;
    throw std::runtime_error(Format("[{0}] {1}, length : {2}, recvIndex : {3}", type.FullName(),
                                    e.what(), reader.Length(), recvIndex));
  }
  if (reader.Remaining() != 0) {
    throw std::runtime_error(Format("[{0}] Stream Left : {1}, recvIndex : {2}", type.FullName(),
                                    reader.Remaining(), recvIndex));
  }
  container.type = &type;
  container.attr = &attr;
  container.packet_size = p_size;
}

}  // namespace KVL
