#pragma once
// KVL::CLZF2: decompression of the LZF raw stream (liblzf's format, no header, length or
// checksum), used for the design tables that the game server sends.
//
// The stream is a sequence of items. A control byte c < 32 starts a literal run of c + 1 bytes.
// Otherwise the item is a back reference: length L = c >> 5 (7 means a further byte adds to it),
// offset = ((c & 31) << 8 | next byte) + 1 back from the current output position, copying L + 2
// bytes one by one (so a reference may overlap the bytes it produces).
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace KVL {

class LzfException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CLZF2 {
 public:
  // A compressed table can claim any size; decompression stops with an error beyond this.
  static constexpr size_t kDefaultMaxOutput = size_t{256} << 20;

  // The decompressed bytes, at most maxOutput of them. Empty input, a reference before the start
  // of the output, an item cut off by the end of the input and output beyond the cap throw
  // LzfException.
  static std::vector<uint8_t> Decompress(std::span<const uint8_t> inputBytes,
                                         size_t maxOutput = kDefaultMaxOutput);

  // Decodes into output; the number of bytes written, or 0 when output is too small. Corrupt input
  // throws LzfException.
  static size_t lzf_decompress(std::span<const uint8_t> input, std::span<uint8_t> output);
};

}  // namespace KVL
