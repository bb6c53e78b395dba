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

}  // namespace KVL
