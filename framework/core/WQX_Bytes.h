#pragma once
// WQX_Bytes: the data cipher over byte arrays and whole-file writes of byte arrays.
//
// The data cipher is DES in CBC mode with PKCS#7 padding; key and initialisation vector are both
// the 8 ASCII bytes of the caller's 8-character key, and the cipher text is the CBC output alone.
// Every enciphered table, save file, text and download of the client uses it. The key always
// comes from the caller; nothing here keeps or logs it.
//
// Each operation clears ErrorMessage on entry and describes its failure there; the image operations
// leave it alone and log their failures as warnings.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"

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
  static bool BytesDESEncrypt(std::span<const uint8_t> input, std::string_view key,
                              std::vector<uint8_t>& output);
  static bool BytesDESDecrypt(std::span<const uint8_t> input, std::string_view key,
                              std::vector<uint8_t>& output);

  // The smallest power of two not below value; 1 for every value up to 1 (valid up to 2^30).
  static int32_t CeilPowOf2(int32_t value);

  // PNG or JPEG bytes as a new texture of the caller's: no mipmaps, bilinear, clamped, and no pixel
  // copy kept once uploaded. With useCeilPowOf2 a texture whose sides are not powers of two is
  // grown to them, the image at its top-left and its right column and bottom row repeated once
  // beside it. Null, with a warning, for bytes that do not decode or a resource that is missing.
  static std::unique_ptr<engine::Texture2D> ImageLoad(std::string_view strResourceName,
                                                      bool useCeilPowOf2 = false);
  static std::unique_ptr<engine::Texture2D> ImageLoad(const engine::TextAsset& asset,
                                                      bool useCeilPowOf2 = false);
  static std::unique_ptr<engine::Texture2D> ImageLoad(std::span<const uint8_t> bytes,
                                                      bool useCeilPowOf2 = false);
  static std::unique_ptr<engine::Texture2D> ImageLoadInternal(std::span<const uint8_t> bytes,
                                                              bool useCeilPowOf2);

 private:
  static inline std::string mErrorMessage;
};
