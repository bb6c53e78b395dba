// Deciphering outside bytes (downloads, save files) with the data cipher; enciphering any input
// deciphers back to it.
#include <cstdlib>

#include "framework/core/WQX_Bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  std::vector<uint8_t> plain, cipher, back;
  WQX_Bytes::BytesDESDecrypt(bytes, "fuzz-key", plain);
  if (WQX_Bytes::BytesDESEncrypt(bytes, "fuzz-key", cipher) &&
      (!WQX_Bytes::BytesDESDecrypt(cipher, "fuzz-key", back) ||
       back != std::vector<uint8_t>(bytes.begin(), bytes.end()))) {
    std::abort();
  }
  return 0;
}
