#pragma once
// KVL::DesCbc: single DES in CBC mode with PKCS#7 padding, the cipher of the client's enciphered
// files, tables and texts. The caller always supplies the key: none is kept here, and nothing here
// logs a key or plain text. The data cipher uses the key's 8 bytes as the initialisation vector
// too (the *WithTextKey forms); the cipher text carries no header, vector, length or checksum.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace KVL {

class DesCbc {
 public:
  using Block = std::array<uint8_t, 8>;

  enum class Status : uint8_t {
    Ok,
    InvalidKey,  // a key text that is not exactly 8 characters
    WeakKey,     // one of the weak or semi-weak DES keys, which the cipher refuses
    BadLength,   // cipher text that is empty or not a whole number of blocks
    BadPadding,  // the last block does not end in valid PKCS#7 padding (wrong key, damaged data)
  };

  struct Result {
    Status status = Status::Ok;
    std::vector<uint8_t> bytes;  // the output; empty on failure
    std::string error;           // description of the failure; empty on success
    bool Ok() const { return status == Status::Ok; }
  };

  // Enciphers the whole input, appending 1 to 8 padding bytes (an empty input gives one block).
  static Result Encrypt(std::span<const uint8_t> plain, const Block& key, const Block& iv);
  // Deciphers the whole input, then checks and removes the padding.
  static Result Decrypt(std::span<const uint8_t> cipher, const Block& key, const Block& iv);

  // The key bytes of a key text: its 8 characters (UTF-16 units), each as one ASCII byte, a
  // character outside ASCII as '?'. None unless the text has exactly 8 characters.
  static std::optional<Block> KeyFromText(std::string_view key);

  // The data cipher: key and vector both KeyFromText(key).
  static Result EncryptWithTextKey(std::span<const uint8_t> plain, std::string_view key);
  static Result DecryptWithTextKey(std::span<const uint8_t> cipher, std::string_view key);
};

}  // namespace KVL
