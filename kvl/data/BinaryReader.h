#pragma once
// KVL::BinaryReader: reads little-endian integers and length-prefixed UTF-8 strings from bytes
// that it does not own. A string is its byte length as a variable-length unsigned integer (7 bits
// per byte, least significant group first, high bit on every byte but the last) and the bytes.
// Reading past the end, or a length that the remaining bytes cannot hold, throws
// BinaryReaderException before anything is allocated.
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace KVL {

class BinaryReaderException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BinaryReader {
 public:
  explicit BinaryReader(std::span<const uint8_t> data) : data_(data) {}

  size_t Position() const { return pos_; }
  size_t Remaining() const { return data_.size() - pos_; }

  uint8_t ReadByte() {
    Need(1);
    return data_[pos_++];
  }
  int16_t ReadInt16() { return static_cast<int16_t>(ReadLittle(2)); }
  int32_t ReadInt32() { return static_cast<int32_t>(ReadLittle(4)); }

  // A view of the string's bytes inside the data.
  std::string_view ReadStringView() {
    const uint32_t length = Read7BitLength();
    Need(length);
    std::string_view text(reinterpret_cast<const char*>(data_.data() + pos_), length);
    pos_ += length;
    return text;
  }
  std::string ReadString() { return std::string(ReadStringView()); }

  // ReadInt16 then ReadStringView for the common field, a string of under 128 bytes, with one
  // bounds check; false, reading nothing, for any other (those two then read it, or throw).
  bool TryReadShortField(int16_t& id, std::string_view& text) {
    const size_t remaining = Remaining();
    if (remaining < 3) return false;
    const uint8_t* const p = data_.data() + pos_;
    const size_t length = p[2];
    if (length >= 0x80 || length > remaining - 3) return false;
    id = static_cast<int16_t>(p[0] | p[1] << 8);
    text = std::string_view(reinterpret_cast<const char*>(p + 3), length);
    pos_ += 3 + length;
    return true;
  }

 private:
  void Need(size_t count) const {
    if (count > Remaining())
      throw BinaryReaderException("Unable to read beyond the end of the stream.");
  }

  uint32_t ReadLittle(int bytes) {
    Need(static_cast<size_t>(bytes));
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += static_cast<size_t>(bytes);
    return value;
  }

  uint32_t Read7BitLength() {
    uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      const uint8_t b = ReadByte();
      value |= static_cast<uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) {
        if (value > static_cast<uint32_t>(INT32_MAX)) break;
        return value;
      }
    }
    throw BinaryReaderException("The string length is not a valid 7-bit encoded 32-bit number.");
  }

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
};

}  // namespace KVL
