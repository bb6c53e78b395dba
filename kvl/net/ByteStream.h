#pragma once
// KVL::ByteStream: the in-memory byte stream value of a message, written with a 32-bit count (a
// list of bytes, by contrast, has a 16-bit count).
#include <cstdint>
#include <vector>

namespace KVL {

struct ByteStream {
  std::vector<uint8_t> bytes;

  size_t Length() const { return bytes.size(); }
  bool operator==(const ByteStream&) const = default;
};

}  // namespace KVL
