#pragma once
// KVL::IPacketDeserializer, KVL::PacketDeserializer<PT>: reads one complete frame as a PT, made in
// the connection's packet pool. The body must fill the class exactly: a byte left over or missing
// fails.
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
  // The same into `out`, which is empty: the container is made where it is kept.
  virtual void deserialize_packet(const PacketFormatterConfig& config, BinaryReader& reader,
                                  int64_t recvIndex, uint16_t p_size, PacketPool& pool,
                                  std::optional<PacketContainer>& out) {
    out.emplace(deserialize_packet(config, reader, recvIndex, p_size, pool));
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
};

template <class PT>
class PacketDeserializer final : public IPacketDeserializer {
 public:
  PacketContainer deserialize_packet(const PacketFormatterConfig& config, BinaryReader& reader,
                                     int64_t recvIndex, uint16_t p_size) override {
    return Read(config, reader, recvIndex, p_size, std::make_shared<PT>());
  }
  PacketContainer deserialize_packet(const PacketFormatterConfig& config, BinaryReader& reader,
                                     int64_t recvIndex, uint16_t p_size,
                                     PacketPool& pool) override {
    return Read(config, reader, recvIndex, p_size,
                std::allocate_shared<PT>(PacketPool::Allocator<PT>(pool)));
  }
  void deserialize_packet(const PacketFormatterConfig& config, BinaryReader& reader,
                          int64_t recvIndex, uint16_t p_size, PacketPool& pool,
                          std::optional<PacketContainer>& out) override {
    PacketContainer& container = out.emplace();
    container.packet = std::allocate_shared<PT>(PacketPool::Allocator<PT>(pool));
    try {
      ReadWhole(PT::kvlValueInfo, PT::kvlPacketAttribute, container, reader, config, recvIndex,
                p_size);
    } catch (...) {
      out.reset();
      throw;
    }
  }

 private:
  static PacketContainer Read(const PacketFormatterConfig& config, BinaryReader& reader,
                              int64_t recvIndex, uint16_t p_size, std::shared_ptr<PT> packet) {
    return ReadWhole(PT::kvlValueInfo, PT::kvlPacketAttribute, std::move(packet), reader, config,
                     recvIndex, p_size);
  }
};

}  // namespace KVL
