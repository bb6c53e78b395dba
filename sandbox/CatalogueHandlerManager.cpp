/*
 * Turns raw frames of one message direction into packets and passes them to a callback, using the
 * message catalogue instead of one handler per message class. deserialize_packet reads the frame
 * header, finds the message by its id and fills the container; handle_packet takes such a
 * container, finds the same entry again, logs the packet and calls the callback. Both report an
 * unknown id by throwing.
 */
#include "sandbox/CatalogueHandlerManager.h"

#include <stdexcept>

#include "kvl/data/Format.h"
#include "kvl/net/BinaryReader.h"
#include "kvl/net/Session.h"
#include "net/messages/CataloguePacketDeserializer.h"
#include "net/messages/Enums.h"

// The base class needs the id type before direction_ is initialized, so IdTypeOf is static and
// works from the parameter.
CatalogueHandlerManager::CatalogueHandlerManager(MessageDirection direction, Callback callback)
    : IPacketHandlerManager(IdTypeOf(direction)),
      direction_(direction),
      callback_(std::move(callback)) {}

KVL::PacketIdType CatalogueHandlerManager::IdTypeOf(MessageDirection direction) {
  switch (direction) {
    case MessageDirection::C2L:
      return KVL::PacketIdType::Of<PID_C2L>();
    case MessageDirection::L2C:
      return KVL::PacketIdType::Of<PID_L2C>();
    case MessageDirection::C2G:
      return KVL::PacketIdType::Of<PID_C2G>();
    case MessageDirection::G2C:
      return KVL::PacketIdType::Of<PID_G2C>();
    case MessageDirection::C2CS:
      return KVL::PacketIdType::Of<PID_C2CS>();
    case MessageDirection::CS2C:
      return KVL::PacketIdType::Of<PID_CS2C>();
  }
  // Reached only by a value outside the cases above, such as a cast integer.
  throw std::invalid_argument("unknown message direction");
}

void CatalogueHandlerManager::handle_packet(KVL::Session& session,
                                            const KVL::PacketContainer& packet) {
  // A packet without an attribute has no id to look up and is treated like an unknown id.
  const MessageInfo* info = packet.attr != nullptr
                                ? MessageCatalogue::Find(direction_, packet.attr->GetPacketIdRaw())
                                : nullptr;
  if (info == nullptr)
    throw std::runtime_error("Packet handler doesn't exist:" + packet.ToString());
  // Logging comes first, so a packet is logged even when the callback throws.
  session.LogReceivedPacket(*packet.type, packet.packet.get(), packet.attr->_LogType,
                            packet.packet_size);
  if (callback_) callback_(*info, packet);
}

bool CatalogueHandlerManager::deserialize_packet(KVL::Session& session,
                                                 std::span<const uint8_t> frame, int64_t recvIndex,
                                                 KVL::PacketContainer& out) {
  // The header is a 16-bit length followed by a signed 16-bit id. The order of the two reads
  // matters, and the same reader then goes on to the deserializer, standing just after the id.
  KVL::BinaryReader reader(frame);
  const uint16_t length = reader.Read<uint16_t>();
  const int16_t id = reader.Read<int16_t>();
  const MessageInfo* info = MessageCatalogue::Find(direction_, id);
  if (info == nullptr) {
    throw std::runtime_error(KVL::Format("Invalid PacketId : {0}, recvIndex:{1}", id, recvIndex));
  }
  out = CataloguePacketDeserializer(*info).deserialize_packet(session.GetPacketFormatterConfig(),
                                                              reader, recvIndex, length);
  return true;
}
