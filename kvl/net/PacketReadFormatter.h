#pragma once
// KVL::PacketReadFormatter: rebuilds one message from the body of a frame, the mirror of
// PacketWriteFormatter: the same members, versions, null flags and value encodings.
//
// Nothing from the wire is trusted: a count or length that needs more bytes than the frame has
// left fails before anything is allocated for it, and no read goes past the frame. Every failure
// throws PacketFormatException (its reason names the broken rule); the partly read object is
// dropped. Bytes left over after the body are the caller's to check.
//
// Texts that are no valid UTF-8 are repaired with U+FFFD; a version is completed to four parts;
// a relative date-time is taken against the reader's clock, rounded to whole milliseconds.
#include <cstdint>

#include "kvl/net/BinaryReader.h"
#include "kvl/net/PacketFormatterConfig.h"
#include "kvl/net/ValueInfo.h"

namespace KVL {

class PacketReadFormatter {
 public:
  // Reads a T from the reader, which is positioned at the body and left after the last byte read.
  template <class T>
  static T Serialize(BinaryReader& reader, const PacketFormatterConfig& config) {
    T packet{};
    Read(T::kvlValueInfo, &packet, reader, config);
    return packet;
  }
  // The same for a record known by its description; `record` is a new (default) object of it.
  static void Read(const ValueInfo& type, void* record, BinaryReader& reader,
                   const PacketFormatterConfig& config) {
    if (type.compact != nullptr) {
      const size_t read = type.compact->read(reader.Current(), reader.Remaining(), record);
      if (read != CompactCodec::kUseWalk) return reader.Skip(read);
    }
    ReadWalk(type, record, reader, config);
  }

 private:
  static void ReadWalk(const ValueInfo& type, void* record, BinaryReader& reader,
                       const PacketFormatterConfig& config);
};

}  // namespace KVL
