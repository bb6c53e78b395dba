// The packed byte form of raw texture records: a zip entry around the object-graph stream.
#include <string>

#include "framework/core/Debug.h"
#include "framework/core/WQX_Bytes.h"
#include "framework/core/WQX_File.h"
#include "framework/core/WQX_ZIP.h"
#include "framework/media/image/RawTextureNrbf.h"
#include "framework/media/image/WQX_Texture.h"

std::optional<std::vector<uint8_t>> WQX_Texture::SerializeToByteArray(
    const engine::Texture2D* texture, bool compress) {
  if (texture == nullptr) return std::nullopt;
  if (!texture->isReadable()) {
    Debug::LogWarning("WQX_Texture: the texture keeps no pixels to serialise");
    return std::nullopt;
  }
  TextureRawData record;
  record.Create(*texture);
  std::vector<uint8_t> stream = RawTextureNrbf::Write(record);
  if (!compress) return stream;
  return WQX_ZIP::CompressByteArray(stream);
}

bool WQX_Texture::SerializeToFile(const engine::Texture2D* texture, const std::string& filepath,
                                  bool compress, bool background) {
  std::optional<std::vector<uint8_t>> bytes = SerializeToByteArray(texture, compress);
  if (!bytes) return false;
  if (background) {
    WQX_File::BytesToFileBackground(filepath, std::move(*bytes));
    return true;
  }
  if (!WQX_Bytes::BytesToFile(filepath, *bytes)) {
    Debug::LogWarning(WQX_Bytes::ErrorMessage());
    return false;
  }
  return true;
}

std::shared_ptr<WQX_Texture::TextureRawData> WQX_Texture::DeserializaFromByteArray(
    std::span<const uint8_t> bytes) {
  const std::optional<std::vector<uint8_t>> stream = WQX_ZIP::DecompressByteArray(bytes);
  if (!stream) return nullptr;
  std::string error;
  std::shared_ptr<TextureRawData> record = RawTextureNrbf::Read(*stream, error);
  if (!record) Debug::LogWarning("WQX_Texture: " + error);
  return record;
}
