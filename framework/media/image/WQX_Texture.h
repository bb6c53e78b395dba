#pragma once
// WQX_Texture: texture tools. The raw texture record and its packed byte form (the body of raw
// image downloads and cache files), the decode-and-validate step that every downloaded or cached
// picture passes before it is shown, a bilinear resize, a cell-size search and two graphics-library
// bindings.
//
// Packed form: one zip entry with an empty name (WQX_ZIP's byte-array form) holding the record in
// the object-graph serialisation format (RawTextureNrbf). Only the packed form reads back.
//
// Textures handed out belong to the caller (std::unique_ptr); the ones passed in stay the caller's.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Texture2D.h"

class WQX_Texture {
 public:
  // Four colour planes of a texture, indexed [x][y] with x from the left and y from the bottom row.
  class TextureRawData {
   public:
    int32_t _width = 0;
    int32_t _height = 0;
    int32_t _format = 0;  // the engine's texture-format code of the source texture
    std::vector<std::vector<uint8_t>> _r;
    std::vector<std::vector<uint8_t>> _g;
    std::vector<std::vector<uint8_t>> _b;
    std::vector<std::vector<uint8_t>> _a;

    // Takes size, format and every pixel of a readable texture. Always true.
    bool Create(const engine::Texture2D& texture);
    // The pixel as a floating colour (channel / 255); (x, y) must lie within the planes.
    engine::Color GetPixel(int32_t x, int32_t y) const;
    int32_t Width() const { return _width; }
    int32_t Height() const { return _height; }
    bool IsValid(int32_t width, int32_t height) const {
      return width == _width && height == _height;
    }
    // width x height (a pixel count), 0 once the planes are empty.
    int32_t GetSize() const { return _r.empty() ? 0 : _width * _height; }
    int32_t GetFormar() const { return _format; }
    // Drops the planes; size and format stay.
    void Clear();
  };

  // Decodes PNG or JPEG bytes into texture (replacing its size and pixels). With valid_check, an
  // item not yet checked must also pass IsValidImage; a pass sets isValidChecked. A refused decode
  // logs "Load texture 2D from bytes failed!" and answers false.
  static bool LoadImageIntoTexture(engine::Texture2D& texture, std::span<const uint8_t> bytes,
                                   bool& isValidChecked, int32_t checkWidth, int32_t checkHeight,
                                   bool valid_check, bool valid_size_check);
  static bool LoadImageIntoTexture(engine::Texture2D& texture, std::span<const uint8_t> bytes);
  // False when valid_size_check is set and the size differs, and for the decoder's failure picture
  // (an 8 x 8 RGB red question mark on white); true otherwise.
  static bool IsValidImage(const engine::Texture2D& texture, int32_t width, int32_t height,
                           bool valid_size_check);

  // The record of a readable texture in the object-graph format, zipped when compress is set. None,
  // with a warning, on an error.
  static std::optional<std::vector<uint8_t>> SerializeToByteArray(const engine::Texture2D* texture,
                                                                  bool compress = false);
  // The same bytes to a file, at once (replacing it whole) or through the background writer.
  static bool SerializeToFile(const engine::Texture2D* texture, const std::string& filepath,
                              bool compress = false, bool background = false);
  // The record from its packed form; null, with a warning, for anything else.
  static std::shared_ptr<TextureRawData> DeserializaFromByteArray(std::span<const uint8_t> bytes);

  // A new texture of the target size sampled bilinearly from the source (which must be readable).
  static std::unique_ptr<engine::Texture2D> ResizeTexture(const engine::Texture2D* source,
                                                          int32_t targetWidth,
                                                          int32_t targetHeight);
  // The side of the largest square cell, searched downward from sqrt(area / count), with which
  // patternCount cells fit in rows; 0 with the warning "Infinity loop" after 1000 failed sides.
  static int32_t CalcSizeByPatternCount(int32_t width, int32_t height, int32_t patternCount);

  // Graphics-library calls for native texture updates. The headless build has no graphics library:
  // texture uploads go through the render backend, so these do nothing.
  static void BindTexture(int32_t target, uint32_t textureID);
  static void TexSubImage2D(int32_t target, int32_t level, int32_t xoffset, int32_t yoffset,
                            int32_t width, int32_t height, int32_t format, int32_t type,
                            const void* pixels);
};
