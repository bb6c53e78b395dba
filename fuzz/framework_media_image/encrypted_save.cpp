// Enciphered and packed files of the device and texts from servers: enciphered XML files read as
// text and as a record, enciphered Base64 texts, zipped Base64 texts and packed raw textures. The
// first byte picks whether the rest is taken as it is (damaged outer layers) or is first wrapped
// here in the layers the reader removes (cipher, Base64, zip), so that the inner readers get
// arbitrary content too. Nothing may crash; a text that deciphers enciphers and deciphers back
// to itself.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/core/Base64.h"
#include "framework/core/WQX_Text.h"
#include "framework/core/WQX_XML.h"
#include "framework/core/WQX_ZIP.h"
#include "framework/media/image/WQX_Texture.h"
#include "fuzz/common/ScratchFolder.h"
#include "fuzz/common/XmlRecordTypes.h"
#include "kvl/data/DesCbc.h"

namespace {

constexpr std::string_view kKey = "fuzzkey1";

std::vector<uint8_t> Enciphered(std::span<const uint8_t> bytes) {
  return KVL::DesCbc::EncryptWithTextKey(bytes, kKey).bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetHook([](const std::string&, const std::string&, engine::LogType) {});
  static const ScratchFolder folder("fuzz-save");
  static const std::string path = (folder.path() / "save.xml.bytes").string();
  if (size == 0) return 0;
  const bool wrap = (data[0] & 1) != 0;
  const std::span<const uint8_t> rest(data + 1, size - 1);

  const std::vector<uint8_t> saved =
      wrap ? Enciphered(rest) : std::vector<uint8_t>(rest.begin(), rest.end());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(saved.data()),
             static_cast<std::streamsize>(saved.size()));
  WQX_XML::LoadXmlFromEncryptFile(path, kKey);
  WQX_XML::DeserializeObjectFromEncryptFile<Record>(path, kKey);

  const std::string text =
      wrap ? Base64::Encode(Enciphered(rest)) : std::string(rest.begin(), rest.end());
  std::string plain;
  if (WQX_Text::DESDecrypt(text, kKey, plain)) {
    std::string cipher, back;
    if (!WQX_Text::DESEncrypt(plain, kKey, cipher) || !WQX_Text::DESDecrypt(cipher, kKey, back) ||
        back != plain)
      __builtin_trap();
  }

  std::optional<std::vector<uint8_t>> packed;
  if (wrap) packed = WQX_ZIP::CompressByteArray(rest);
  const std::span<const uint8_t> zipped = packed ? std::span<const uint8_t>(*packed) : rest;
  WQX_ZIP::DecompressBase64ToString(wrap ? Base64::Encode(zipped) : text);
  WQX_Texture::DeserializaFromByteArray(zipped);
  return 0;
}
