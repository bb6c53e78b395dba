#pragma once
// KVL::BinaryReader: a forward-only little-endian reader over a byte span (one frame). Reading
// past the end fails with PacketFormatException (EndOfData) and leaves the position unchanged;
// nothing is ever read outside the span.
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "kvl/net/BinaryWriter.h"

namespace KVL {

class BinaryReader {
 public:
  explicit BinaryReader(std::span<const uint8_t> bytes)
      : data_(bytes.data()), size_(bytes.size()) {}

  size_t Position() const { return position_; }
  size_t Remaining() const { return size_ - position_; }
  size_t Length() const { return size_; }

  template <class T>
  T Read() {
    static_assert(std::is_trivially_copyable_v<T>);
    if (sizeof(T) > Remaining()) ThrowEndOfData();
    T value;
    std::memcpy(&value, data_ + position_, sizeof(T));
    position_ += sizeof(T);
    return value;
  }
  // The next `count` bytes, consumed.
  std::span<const uint8_t> ReadBytes(size_t count) {
    if (count > Remaining()) ThrowEndOfData();
    std::span<const uint8_t> bytes(data_ + position_, count);
    position_ += count;
    return bytes;
  }
  // The bytes from the position on, and moving past `count` of them (at most Remaining()): for
  // a reader that checks its bounds itself.
  const uint8_t* Current() const { return data_ + position_; }
  void Skip(size_t count) { position_ += count; }
  // The byte at `offset` from the position, not consumed.
  uint8_t Peek(size_t offset) const {
    if (offset >= Remaining()) ThrowEndOfData();
    return data_[position_ + offset];
  }
  // The 7-bit encoded length of a text: at most 5 bytes, and no more than a signed 32-bit value.
  int32_t Read7BitEncodedInt() {
    if (position_ < size_ && data_[position_] < 0x80) return data_[position_++];  // most texts
    return Read7BitEncodedIntLong();
  }

  [[noreturn]] static void ThrowEndOfData();

 private:
  int32_t Read7BitEncodedIntLong();

  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

}  // namespace KVL
