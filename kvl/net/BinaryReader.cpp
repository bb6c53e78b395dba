/*
 * Holds the reader's out-of-line paths: lengths that the inline one-byte case does not settle, and
 * the shared end-of-data throw.
 */
#include "kvl/net/BinaryReader.h"

#include "kvl/net/PacketFormatException.h"

namespace KVL {

// Seven bits per byte, lowest group first: AC 02 gives 0x2C + (2 << 7) = 300.
int32_t BinaryReader::Read7BitEncodedIntLong() {
  uint32_t value = 0;
  for (int i = 0; i < 5; ++i) {
    uint8_t byte = Read<uint8_t>();
    if (i == 4) {
      // The fifth byte holds bits 28 to 31 only; anything above is a sixth byte or overflow.
      if (byte > 0x0F) break;
      value |= static_cast<uint32_t>(byte) << 28;
      // A fifth byte from 08 to 0F sets bit 31, which would turn the length negative.
      if (value > INT32_MAX) break;
      return static_cast<int32_t>(value);
    }
    value |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
    if ((byte & 0x80) == 0) return static_cast<int32_t>(value);
  }
  throw PacketFormatException(PacketFormatException::Reason::BadTextLength,
                              "Bad 7-bit encoded text length.");
}

void BinaryReader::ThrowEndOfData() {
  throw PacketFormatException(PacketFormatException::Reason::EndOfData,
                              "Unable to read beyond the end of the stream.");
}

}  // namespace KVL
