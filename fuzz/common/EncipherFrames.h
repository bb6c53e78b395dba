#pragma once
// Turns fuzz input into what an enciphering peer sends: each frame is as long as its first two
// bytes say (at least 2, at most what remains), enciphered in turn under `key`.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "kvl/net/Encryptor.h"

inline std::vector<uint8_t> EncipherFrames(std::span<const uint8_t> input, int64_t key) {
  std::vector<uint8_t> wire;
  KVL::Encryptor cipher(key);
  for (size_t at = 0; at + 2 <= input.size();) {
    uint16_t length;
    std::memcpy(&length, input.data() + at, 2);
    const size_t take = std::clamp<size_t>(length, 2, input.size() - at);
    const auto frame = cipher.Encrypt(input.subspan(at, take));
    wire.insert(wire.end(), frame.begin(), frame.end());
    at += take;
  }
  return wire;
}
