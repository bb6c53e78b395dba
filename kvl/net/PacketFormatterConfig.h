#pragma once
// KVL::PacketFormatterConfig: one connection's switches of the message encoding, owned and set
// by its connector and read by the writer, the reader and the log renderer.
#include <cstdint>

namespace KVL {

struct PacketFormatterConfig {
  bool UseConvertDatetime = false;  // date-times as milliseconds before the sender's clock
  bool IgnoreTimeZone = false;      // absolute date-times written without their kind
  int16_t protocol_version = 0;     // the negotiated version; -1 puts every member on the wire
};

}  // namespace KVL
