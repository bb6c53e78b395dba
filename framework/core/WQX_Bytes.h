#pragma once
// WQX_Bytes: the data cipher over byte arrays and whole-file writes of byte arrays.
//
// The data cipher is DES in CBC mode with PKCS#7 padding; key and initialisation vector are both
// the 8 ASCII bytes of the caller's 8-character key, and the cipher text is the CBC output alone.
// Every enciphered table, save file, text and download of the client uses it. The key always
// comes from the caller; nothing here keeps or logs it.
//
// Each operation clears ErrorMessage on entry and describes its failure there.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class WQX_Bytes {
 public:
  static const std::string& ErrorMessage() { return mErrorMessage; }

  // Replaces the file at filepath with bytes, creating its folders; the old file stays whole
  // when the write fails.
  static bool BytesToFile(const std::string& filepath, std::span<const uint8_t> bytes);
  // Enciphers bytes under key and writes the cipher text; the file is not touched when
  // enciphering fails.
  static bool BytesToFileDESEncrypt(const std::string& filepath, std::string_view key,
                                    std::span<const uint8_t> bytes);

  // output keeps its value on failure. Empty input or a key that is not 8 characters long gives
  // "Invalid input or key!".
  static bool BytesDESEncrypt(std::span<const uint8_t> input, std::string_view key, std::vector<uint8_t>& output);
  static bool BytesDESDecrypt(std::span<const uint8_t> input, std::string_view key, std::vector<uint8_t>& output);

  // The smallest power of two not below value; 1 for every value up to 1 (valid up to 2^30).
  static int32_t CeilPowOf2(int32_t value);

 private:
  static inline std::string mErrorMessage;
};
