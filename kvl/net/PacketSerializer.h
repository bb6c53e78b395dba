#pragma once
// KVL::IPacketSerializer, KVL::PacketSerializer<PT>: a message queued for sending, made into its
// frame only when output takes it, so that it is written with the protocol version known then.
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "kvl/net/DisconnectErrorCode.h"
#include "kvl/net/ExceptionText.h"
#include "kvl/net/PacketException.h"
#include "kvl/net/PacketFormatterConfig.h"
#include "kvl/net/PacketWriteFormatter.h"

namespace KVL {

class IPacketSerializer {
 public:
  explicit IPacketSerializer(bool log_enabled) : log_enabled(log_enabled) {}
  virtual ~IPacketSerializer() = default;

  // The frame, into `frame` (its content replaced). A failure throws PacketDataException. With
  // `pieces`, long streams stay in the message and are listed there (PacketWriteFormatter).
  virtual void serialize_packet(const PacketFormatterConfig& config, std::vector<uint8_t>& frame,
                                std::vector<PacketWriteFormatter::Piece>* pieces = nullptr) = 0;
  // The same written into `buffer` from `at` on (PacketWriteFormatter::SerializeFrameAt);
  // answers the bytes written.
  virtual size_t serialize_packet_at(const PacketFormatterConfig& config,
                                     std::vector<uint8_t>& buffer, size_t at,
                                     std::vector<PacketWriteFormatter::Piece>* pieces) = 0;
  virtual std::string GetPacketName() const = 0;

  bool log_enabled;  // the send was logged, so output logs the frame's size as well
};

template <class PT>
class PacketSerializer final : public IPacketSerializer {
 public:
  PacketSerializer(PT packet, bool log_enabled)
      : IPacketSerializer(log_enabled), packet(std::move(packet)) {}

  void serialize_packet(const PacketFormatterConfig& config, std::vector<uint8_t>& frame,
                        std::vector<PacketWriteFormatter::Piece>* pieces) override {
    try {
      PacketWriteFormatter::Serialize(packet, config, frame, pieces);
    } catch (const std::exception& e) {
      throw PacketDataException(static_cast<int32_t>(DisconnectErrorCode::SystemError),
                                "[" + GetPacketName() + "] " + ExceptionText(e), packet);
    }
  }
  size_t serialize_packet_at(const PacketFormatterConfig& config, std::vector<uint8_t>& buffer,
                             size_t at, std::vector<PacketWriteFormatter::Piece>* pieces) override {
    try {
      return PacketWriteFormatter::SerializeFrameAt(PT::kvlValueInfo, &packet, config, buffer, at,
                                                    pieces);
    } catch (const std::exception& e) {
      throw PacketDataException(static_cast<int32_t>(DisconnectErrorCode::SystemError),
                                "[" + GetPacketName() + "] " + ExceptionText(e), packet);
    }
  }
  std::string GetPacketName() const override { return PT::kvlValueInfo.FullName(); }

  PT packet;
};

}  // namespace KVL
