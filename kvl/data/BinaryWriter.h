#pragma once
// KVL::BinaryWriter: the writing side of KVL::BinaryReader, appending to a byte vector.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace KVL {

class BinaryWriter {
 public:
  void WriteInt16(int16_t value) { WriteLittle(static_cast<uint16_t>(value), 2); }
  void WriteInt32(int32_t value) { WriteLittle(static_cast<uint32_t>(value), 4); }
  void WriteString(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
      bytes_.push_back(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  void WriteLittle(uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }

  std::vector<uint8_t> bytes_;
};

}  // namespace KVL
