#pragma once
// engine::Texture: what every texture has: a size in pixels, filtering and addressing. The pixels
// themselves belong to the kinds (Texture2D, RenderTexture).
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace engine {

enum class FilterMode : int { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode : int { Repeat = 0, Clamp = 1 };

class Texture : public Object {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 texelSize() const {
    return {1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)};
  }

  FilterMode filterMode() const { return filterMode_; }
  void set_filterMode(FilterMode mode) { filterMode_ = mode; }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void set_wrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

 protected:
  Texture(std::string name, int width, int height)
      : Object(std::move(name)), width_(width), height_(height) {}
  Texture(const Texture&) = default;

  int width_;
  int height_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
};

}  // namespace engine
