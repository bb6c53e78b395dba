#pragma once
// KVL::BinaryWriter: appends little-endian values to a byte vector. Values are copied in with
// memcpy, so this holds only on little-endian hosts (checked below), which every target is.
//
// The vector grows in doubling steps and is cut to the written length by Finish (or the
// destructor); a vector reused across frames keeps its capacity, so writing into it allocates
// nothing once it is big enough. A long piece of bytes is appended without zero-filling room for
// it first.
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace KVL {

static_assert(std::endian::native == std::endian::little, "the wire encoding is little-endian");

class BinaryWriter {
 public:
  // Appends to `out` after its current content.
  explicit BinaryWriter(std::vector<uint8_t>& out)
      : out_(out), data_(out.data()), size_(out.size()), room_(out.size()) {}
  // Writes `out` anew from its start, over its current content: a vector that holds the last
  // frame written has room for the next one of the same size without growing or zero-filling.
  struct Overwrite {};
  BinaryWriter(std::vector<uint8_t>& out, Overwrite)
      : out_(out), data_(out.data()), size_(0), room_(out.size()) {}
  // Writes `out` from `at` on, over its current content, and never cuts it: the bytes before and
  // after what is written stay (a send buffer that frames are written into one after another).
  struct InPlace {};
  BinaryWriter(std::vector<uint8_t>& out, size_t at, InPlace)
      : out_(out), data_(out.data()), size_(at), room_(out.size()), cut_(false) {}
  BinaryWriter(const BinaryWriter&) = delete;
  BinaryWriter& operator=(const BinaryWriter&) = delete;
  ~BinaryWriter() { Finish(); }

  size_t Position() const { return size_; }
  // Cuts the vector to the bytes written; the writer must not be used afterwards.
  void Finish() {
    if (cut_) out_.resize(size_);
  }

  void WriteBytes(const void* bytes, size_t count) {
    if (count > room_ - size_) return WriteBytesGrowing(bytes, count);
    if (count != 0) std::memcpy(data_ + size_, bytes, count);
    size_ += count;
  }
  // The end of what is written and the room after it without growing, and counting `count` of
  // those bytes (at most Room()) as written: for a writer that checks its bounds itself.
  uint8_t* Cursor() const { return data_ + size_; }
  size_t Room() const { return room_ - size_; }
  void Advance(size_t count) { size_ += count; }
  // Room for `count` bytes at the end, counted as written: the caller fills all of it at once.
  uint8_t* Claim(size_t count) {
    if (count > room_ - size_) Grow(count);
    uint8_t* at = data_ + size_;
    size_ += count;
    return at;
  }
  template <class T>
  void Write(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (sizeof(T) > room_ - size_) Grow(sizeof(T));
    std::memcpy(data_ + size_, &value, sizeof(T));
    size_ += sizeof(T);
  }
  // Overwrites bytes already written (the frame length).
  template <class T>
  void WriteAt(size_t position, T value) {
    std::memcpy(data_ + position, &value, sizeof(T));
  }
  // 7 bits per byte, least significant group first, the high bit on every byte but the last.
  void Write7BitEncoded(uint32_t value) {
    uint8_t bytes[5];
    size_t n = 0;
    while (value >= 0x80) {
      bytes[n++] = static_cast<uint8_t>(value | 0x80);
      value >>= 7;
    }
    bytes[n++] = static_cast<uint8_t>(value);
    WriteBytes(bytes, n);
  }

 private:
  static constexpr size_t kAppendBytes = 1024;

  // Out of line, so that the common path of WriteBytes stays small enough to inline. A long
  // piece is appended to the vector cut to the bytes written, which copies it once.
  [[gnu::noinline]] void WriteBytesGrowing(const void* bytes, size_t count) {
    if (count >= kAppendBytes) {
      const auto* first = static_cast<const uint8_t*>(bytes);
      out_.resize(size_);
      out_.insert(out_.end(), first, first + count);
      data_ = out_.data();
      size_ = out_.size();
      room_ = size_;
      return;
    }
    Grow(count);
    std::memcpy(data_ + size_, bytes, count);
    size_ += count;
  }
  // Doubles the written room, within the capacity the vector already has when that suffices:
  // the room is zero-filled, so it should not run far ahead of what is written. Always inline:
  // left to the compiler, whether a writer's first write inlines it turned on how much other
  // code its file held, and with it the speed of a hand-written encoder.
  [[gnu::always_inline]] void Grow(size_t more) {
    size_t need = size_ + more;
    size_t next = out_.size() * 2;
    if (next < 64) next = 64;
    if (next < need) next = need;
    if (need <= out_.capacity() && next > out_.capacity()) next = out_.capacity();
    out_.resize(next);
    data_ = out_.data();
    room_ = next;
  }

  std::vector<uint8_t>& out_;
  uint8_t* data_ = nullptr;
  size_t size_ = 0;  // bytes written
  size_t room_ = 0;  // bytes the vector holds (written or not)
  bool cut_ = true;  // Finish cuts the vector to the written end
};

}  // namespace KVL
