#pragma once
// KVL::StreamCipherSettings: the constants of the session's stream cipher, which must equal the
// server's: the key generator's multiplier and addend, and the seed of the receive direction. The
// same generator answers every heartbeat, enciphered connection or not. The one source of these
// values; the defaults are this client's own, and nothing writes them to a log.
#include <cstdint>

namespace KVL {

struct StreamCipherSettings {
  int64_t Multiplier = 6364136223846793005;
  int64_t Addend = 1442695040888963407;  // positive
  int64_t ReceiveSeed = 0x2545F4914F6CDD1D;

  // The settings every connection uses; set them before the first connect.
  static StreamCipherSettings& Current() {
    static StreamCipherSettings settings;
    return settings;
  }
};

}  // namespace KVL
