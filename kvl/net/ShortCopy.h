#pragma once
// KVL::CopyShort: copies up to 16 bytes in two overlapping moves. Most texts of a message are that
// short, and the call into the library's copy costs more than the copy itself at that size.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace KVL {

[[gnu::always_inline]] inline void CopyShort(uint8_t* to, const char* from, size_t n) {
  if (n >= 8) {
    uint64_t a, b;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + n - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + n - 8, &b, 8);
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + n - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + n - 4, &b, 4);
  } else if (n != 0) {  // the first, the middle and the last of 1 to 3
    const char first = from[0], middle = from[n / 2], last = from[n - 1];
    to[0] = static_cast<uint8_t>(first);
    to[n / 2] = static_cast<uint8_t>(middle);
    to[n - 1] = static_cast<uint8_t>(last);
  }
}

// KVL::CopyApartWanted: whether a copy of n bytes from `from` to `to`, buffers that do not
// overlap, must go backward (KVL::CopyApart). A forward copy whose target lies a few bytes ahead
// of its source modulo 4 KB makes nearly every load wait on a store just made to an address that
// looks the same, and runs at a tenth of its speed; going backward, no load follows a store it
// could be mistaken for. Where a long byte stream of a message lands on the heap, against where
// its frame lies, is chance.
inline bool CopyApartWanted(const uint8_t* to, const uint8_t* from, size_t n) {
  const uintptr_t lead =
      (reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from)) % 4096;
  return n >= 1024 && lead != 0 && lead < 64;
}
inline void CopyApart(uint8_t* to, const uint8_t* from, size_t n) {
  if (!CopyApartWanted(to, from, n)) {
    if (n != 0) std::memcpy(to, from, n);
    return;
  }
  size_t left = n;
  while (left >= 64) {
    left -= 64;
    uint8_t block[64];
    std::memcpy(block, from + left, 64);
    std::memcpy(to + left, block, 64);
  }
  std::memcpy(to, from, left);
}

}  // namespace KVL
