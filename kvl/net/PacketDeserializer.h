#pragma once
// KVL::IPacketDeserializer, KVL::PacketDeserializer: reads one complete frame as a message of one
// class, made in the connection's packet pool. The body must fill the class exactly: a byte left
// over or missing fails.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "kvl/data/Format.h"
#include "kvl/net/BinaryReader.h"
#include "kvl/net/PacketContainer.h"
#include "kvl/net/PacketFormatException.h"
#include "kvl/net/PacketFormatterConfig.h"
#include "kvl/net/PacketPool.h"
#include "kvl/net/PacketReadFormatter.h"

namespace KVL {

class IPacketDeserializer {
 public:
  virtual ~IPacketDeserializer() = default;
  // `reader` spans the whole frame and stands after its 4 header bytes; `p_size` is the length
  // read from the header.
  virtual PacketContainer deserialize_packet(const PacketFormatterConfig& config,
                                             BinaryReader& reader, int64_t recvIndex,
                                             uint16_t p_size) = 0;
  // The same, with the message made in the connection's pool where the reader can; the handler
  // manager calls this one.
  virtual PacketContainer deserialize_packet(const PacketFormatterConfig& config,
                                             BinaryReader& reader, int64_t recvIndex,
                                             uint16_t p_size, PacketPool& /*pool*/) {
    return deserialize_packet(config, reader, recvIndex, p_size);
  }
  // The same into `out`, an empty container where the message is kept; on a failure `out`
  // holds no message.
  virtual void deserialize_packet(const PacketFormatterConfig& config, BinaryReader& reader,
                                  int64_t recvIndex, uint16_t p_size, PacketPool& pool,
                                  PacketContainer& out) {
    out = deserialize_packet(config, reader, recvIndex, p_size, pool);
  }
  // The same into an optional, which holds a container only when the read succeeds.
  void deserialize_packet(const PacketFormatterConfig& config, BinaryReader& reader,
                          int64_t recvIndex, uint16_t p_size, PacketPool& pool,
                          std::optional<PacketContainer>& out) {
    try {
      deserialize_packet(config, reader, recvIndex, p_size, pool, out.emplace());
    } catch (...) {
      out.reset();
      throw;
    }
  }

 protected:
  // Reads the rest of the frame into `packet`, a `type`, and makes the container of it; fails
  // for a body that does not fill the class exactly. Out of line, shared by every class.
  static PacketContainer ReadWhole(const ValueInfo& type, const PacketAttribute& attr,
                                   std::shared_ptr<void> packet, BinaryReader& reader,
                                   const PacketFormatterConfig& config, int64_t recvIndex,
                                   uint16_t p_size);
  // The same into `out`, whose `packet` holds the new object.
  static void ReadWhole(const ValueInfo& type, const PacketAttribute& attr, PacketContainer& out,
                        BinaryReader& reader, const PacketFormatterConfig& config,
                        int64_t recvIndex, uint16_t p_size);
  // ReadWhole's work, inline where a frame's read is on the session's hot path.
  static void ReadWholeInline(const ValueInfo& type, const PacketAttribute& attr,
                              PacketContainer& out, BinaryReader& reader,
                              const PacketFormatterConfig& config, int64_t recvIndex,
                              uint16_t p_size) {
    try {
      PacketReadFormatter::Read(type, out.packet.get(), reader, config);
    } catch (const PacketFormatException& e) {
      if (e.GetReason() != PacketFormatException::Reason::EndOfData) throw;
      ThrowCutShort(type, e, reader, recvIndex);
    }
    if (reader.Remaining() != 0) ThrowLeftOver(type, reader, recvIndex);
    out.type = &type;
    out.attr = &attr;
    out.packet_size = p_size;
  }
  // The failures of a read, out of the way of the frames that succeed.
  [[noreturn, gnu::cold, gnu::noinline]] static void ThrowCutShort(const ValueInfo& type,
                                                                   const PacketFormatException& e,
                                                                   const BinaryReader& reader,
                                                                   int64_t recvIndex);
  [[noreturn, gnu::cold, gnu::noinline]] static void ThrowLeftOver(const ValueInfo& type,
                                                                   const BinaryReader& reader,
                                                                   int64_t recvIndex);
};

// Reads the messages of one class, known by its description: the class's own code is only its
// description's construct and destroy, so that registering a message instantiates nothing.
class PacketDeserializer final : public IPacketDeserializer {
 public:
  // `type` describes a message (its `packet` and `object` are set).
  explicit PacketDeserializer(const ValueInfo& type);

  PacketContainer deserialize_packet(const PacketFormatterConfig& config, BinaryReader& reader,
                                     int64_t recvIndex, uint16_t p_size) override;
  PacketContainer deserialize_packet(const PacketFormatterConfig& config, BinaryReader& reader,
                                     int64_t recvIndex, uint16_t p_size, PacketPool& pool) override;
  void deserialize_packet(const PacketFormatterConfig& config, BinaryReader& reader,
                          int64_t recvIndex, uint16_t p_size, PacketPool& pool,
                          PacketContainer& out) override {
    ReadInto(config, reader, recvIndex, p_size, pool, out);
  }
  using IPacketDeserializer::deserialize_packet;
  // The same, for a caller that holds this class: inline, so that a frame's read takes one call
  // less.
  void ReadInto(const PacketFormatterConfig& config, BinaryReader& reader, int64_t recvIndex,
                uint16_t p_size, PacketPool& pool, PacketContainer& out) {
    if (m_MakeInPool != nullptr) {
      m_MakeInPool(pool, *m_Type.object, out.packet);
    } else {
      MakeObject(m_Type, &pool, out.packet);
    }
    ReadMade(config, reader, recvIndex, p_size, out);
  }

  // A new value-initialised object of the class of `type`, in `pool` (null: the heap); the object
  // and its count share one block where the object is at most PacketPool::MaxBlock bytes.
  static std::shared_ptr<void> MakeObject(const ValueInfo& type, PacketPool* pool);

  const ValueInfo& Type() const { return m_Type; }
  // Reads the body into the object `out` holds, a value-initialised object of the class; on a
  // failure `out` holds no message.
  void ReadMade(const PacketFormatterConfig& config, BinaryReader& reader, int64_t recvIndex,
                uint16_t p_size, PacketContainer& out);
  // The same, inline, leaving `out` to the caller on a failure.
  void ReadInPlace(const PacketFormatterConfig& config, BinaryReader& reader, int64_t recvIndex,
                   uint16_t p_size, PacketContainer& out) {
    ReadWholeInline(m_Type, *m_Type.packet, out, reader, config, recvIndex, p_size);
  }

 private:
  static void MakeObject(const ValueInfo& type, PacketPool* pool, std::shared_ptr<void>& out);

  const ValueInfo& m_Type;
  // The maker of the class's size class in a pool; null for an object larger than a pool block.
  void (*m_MakeInPool)(PacketPool& pool, const ObjectOps& ops,
                       std::shared_ptr<void>& out) = nullptr;
};

}  // namespace KVL
