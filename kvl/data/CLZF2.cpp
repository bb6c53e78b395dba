#include "kvl/data/CLZF2.h"

#include <cstring>

namespace KVL {

size_t CLZF2::lzf_decompress(std::span<const uint8_t> input, std::span<uint8_t> output) {
  const uint8_t* ip = input.data();
  const uint8_t* const inEnd = ip + input.size();
  uint8_t* const outStart = output.data();
  uint8_t* op = outStart;
  uint8_t* const outEnd = outStart + output.size();

  while (ip < inEnd) {
    size_t ctrl = *ip++;
    if (ctrl < 32) {
      const size_t length = ctrl + 1;
      if (static_cast<size_t>(inEnd - ip) < length)
        throw LzfException("LZF data is corrupt: a literal run is cut off.");
      if (static_cast<size_t>(outEnd - op) < length) return 0;
      std::memcpy(op, ip, length);
      op += length;
      ip += length;
      continue;
    }
    size_t length = ctrl >> 5;
    if (ip >= inEnd) throw LzfException("LZF data is corrupt: a back reference is cut off.");
    if (length == 7) {
      length += *ip++;
      if (ip >= inEnd) throw LzfException("LZF data is corrupt: a back reference is cut off.");
    }
    const size_t distance = ((ctrl & 0x1f) << 8) + *ip++ + 1;
    // Checked before the size, so a bad reference is an error for every buffer size.
    if (distance > static_cast<size_t>(op - outStart)) {
      throw LzfException("LZF data is corrupt: a back reference points before the start.");
    }
    length += 2;
    if (static_cast<size_t>(outEnd - op) < length) return 0;
    const uint8_t* ref = op - distance;
    if (distance >= length) {
      std::memcpy(op, ref, length);
      op += length;
    } else {
      for (size_t i = 0; i < length; ++i) *op++ = *ref++;
    }
  }
  return static_cast<size_t>(op - outStart);
}

namespace {

// The decoded length of a stream, found by walking its items without writing anything; corrupt
// streams fail here exactly as the decoder would fail on them.
size_t DecodedLength(std::span<const uint8_t> input, size_t maxOutput) {
  const uint8_t* ip = input.data();
  const uint8_t* const inEnd = ip + input.size();
  size_t length = 0;
  while (ip < inEnd) {
    const size_t ctrl = *ip++;
    size_t item;
    if (ctrl < 32) {
      item = ctrl + 1;
      if (static_cast<size_t>(inEnd - ip) < item)
        throw LzfException("LZF data is corrupt: a literal run is cut off.");
      ip += item;
    } else {
      item = ctrl >> 5;
      if (ip >= inEnd) throw LzfException("LZF data is corrupt: a back reference is cut off.");
      if (item == 7) {
        item += *ip++;
        if (ip >= inEnd) throw LzfException("LZF data is corrupt: a back reference is cut off.");
      }
      const size_t distance = ((ctrl & 0x1f) << 8) + *ip++ + 1;
      if (distance > length)
        throw LzfException("LZF data is corrupt: a back reference points before the start.");
      item += 2;
    }
    length += item;
    if (length > maxOutput)
      throw LzfException("LZF data decompresses to more than the allowed size.");
  }
  return length;
}

}  // namespace

std::vector<uint8_t> CLZF2::Decompress(std::span<const uint8_t> inputBytes, size_t maxOutput) {
  if (inputBytes.empty()) throw LzfException("LZF data is empty.");
  // The exact size first, so the data decode once into a buffer of their length instead of
  // restarting in a buffer that doubles; the result and the failures are the same.
  std::vector<uint8_t> output(DecodedLength(inputBytes, maxOutput));
  const size_t written = lzf_decompress(inputBytes, output);
  if (written != output.size()) throw LzfException("LZF data is corrupt.");
  return output;
}

}  // namespace KVL
