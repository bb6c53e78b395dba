#pragma once
// KVL::PacketWriteFormatter: turns one message into one frame of the session protocol.
//
//   offset 0  uint16  frame length, these four header bytes included (kept to 16 bits)
//   offset 2  int16   packet id
//   offset 4  ...     the members in description order, a base's first
//
// Values are little-endian. Texts are a 7-bit encoded byte count and UTF-8; lists and
// dictionaries an int16 count and their entries; a nullable member a flag byte (1 null, 0 present)
// before its value; date-times 8 bytes in the connection's encoding. Members outside the
// connection's protocol version are left out.
//
// Failures (a list or dictionary of more than 32,767 entries, a text that is no valid UTF-8, a
// character that is a lone surrogate) throw PacketFormatException and leave the frame empty. A
// frame longer than 65,535 bytes is returned whole, its length field wrapped: the session rejects
// it by its size.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "kvl/net/BinaryWriter.h"
#include "kvl/net/PacketFormatterConfig.h"
#include "kvl/net/ValueInfo.h"

namespace KVL {

class PacketWriteFormatter {
 public:
  static constexpr size_t MaxCount = 32767;

  // A long byte stream that a frame refers to instead of holding: its bytes belong in the frame
  // before the byte at `at` of the written part. The message must outlive the frame's sending.
  struct Piece {
    size_t at;
    std::span<const uint8_t> bytes;
  };
  // Streams at least this long become pieces when pieces are asked for.
  static constexpr size_t PieceBytes = 4096;

  template <class T>
  static std::vector<uint8_t> Serialize(const T& packet, const PacketFormatterConfig& config) {
    std::vector<uint8_t> frame;
    Serialize(packet, config, frame);
    return frame;
  }
  // Into `frame`, replacing its content; a reused vector keeps its capacity.
  template <class T>
  static void Serialize(const T& packet, const PacketFormatterConfig& config,
                        std::vector<uint8_t>& frame, std::vector<Piece>* pieces = nullptr) {
    static_assert(
        requires { T::kvlPacketAttribute; }, "packet type is wrong");
    SerializeFrame(T::kvlValueInfo, &packet, config, frame, pieces);
  }

  // The same for a message known by its description; fails with "packet type is wrong" when
  // `type` describes no message. With `pieces`, long streams are listed there in frame order
  // instead of being copied, and the length field counts them: the frame is the written part with
  // the pieces put in.
  static void SerializeFrame(const ValueInfo& type, const void* packet,
                             const PacketFormatterConfig& config, std::vector<uint8_t>& frame,
                             std::vector<Piece>* pieces = nullptr);
  // The same written into `buffer` from `at` on, over what it holds there; the bytes before `at`
  // stay and the vector is never cut (it grows when the frame passes its end). Answers the bytes
  // written. On a failure the bytes from `at` on are undefined.
  static size_t SerializeFrameAt(const ValueInfo& type, const void* packet,
                                 const PacketFormatterConfig& config, std::vector<uint8_t>& buffer,
                                 size_t at, std::vector<Piece>* pieces = nullptr);
  // The frame of a compact message (ValueInfo::compact) written at `out`, which has `room`
  // bytes; answers its bytes, or CompactCodec::kUseWalk when SerializeFrameAt must write it.
  static size_t WriteCompactFrame(const ValueInfo& type, const void* packet, uint8_t* out,
                                  size_t room) {
    if (type.compact == nullptr || type.packet == nullptr || room < 4) {
      return CompactCodec::kUseWalk;
    }
    const size_t body = type.compact->write(packet, out + 4, room - 4);
    if (body == CompactCodec::kUseWalk) return body;
    // The length and the id in one store.
    const uint32_t header = uint32_t{static_cast<uint16_t>(type.packet->GetPacketIdRaw())} << 16 |
                            static_cast<uint16_t>(body + 4);
    std::memcpy(out, &header, 4);
    return body + 4;
  }
  // The members of a record alone, appended.
  static void WriteBody(const ValueInfo& type, const void* record,
                        const PacketFormatterConfig& config, BinaryWriter& writer);
};

}  // namespace KVL
