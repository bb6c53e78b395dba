#include "framework/core/WQX_Bytes.h"

#include "framework/core/AtomicFile.h"
#include "kvl/data/DesCbc.h"
#include "kvl/data/Utf16.h"

namespace {

constexpr const char* kInvalidInputOrKey = "Invalid input or key!";

bool ValidRequest(std::span<const uint8_t> input, std::string_view key) {
  return !input.empty() && KVL::Utf16::Length(key) == 8;
}

}  // namespace

bool WQX_Bytes::BytesToFile(const std::string& filepath, std::span<const uint8_t> bytes) {
  mErrorMessage.clear();
  return AtomicFile::Write(filepath, bytes, mErrorMessage);
}

bool WQX_Bytes::BytesToFileDESEncrypt(const std::string& filepath, std::string_view key,
                                      std::span<const uint8_t> bytes) {
  std::vector<uint8_t> cipher;
  if (!BytesDESEncrypt(bytes, key, cipher)) return false;
  return BytesToFile(filepath, cipher);
}

bool WQX_Bytes::BytesDESEncrypt(std::span<const uint8_t> input, std::string_view key,
                                std::vector<uint8_t>& output) {
  mErrorMessage.clear();
  if (!ValidRequest(input, key)) {
    mErrorMessage = kInvalidInputOrKey;
    return false;
  }
  KVL::DesCbc::Result result = KVL::DesCbc::EncryptWithTextKey(input, key);
  if (!result.Ok()) {
    mErrorMessage = result.error;
    return false;
  }
  output = std::move(result.bytes);
  return true;
}

bool WQX_Bytes::BytesDESDecrypt(std::span<const uint8_t> input, std::string_view key,
                                std::vector<uint8_t>& output) {
  mErrorMessage.clear();
  if (!ValidRequest(input, key)) {
    mErrorMessage = kInvalidInputOrKey;
    return false;
  }
  KVL::DesCbc::Result result = KVL::DesCbc::DecryptWithTextKey(input, key);
  if (!result.Ok()) {
    mErrorMessage = result.error;
    return false;
  }
  output = std::move(result.bytes);
  return true;
}

int32_t WQX_Bytes::CeilPowOf2(int32_t value) {
  int32_t power = 1;
  while (power < value && power < (1 << 30)) power <<= 1;
  return power;
}
