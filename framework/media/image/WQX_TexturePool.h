#pragma once
// WQX_TexturePool: textures of one size and format made ahead and handed out again. A texture
// handed out belongs to its holder until it is pushed back; PUSH takes any texture as it is.
#include <cstdint>
#include <deque>
#include <memory>

#include "engine/render/Texture2D.h"

class WQX_TexturePool {
 public:
  using Format = engine::TextureFormat;

  WQX_TexturePool(int32_t width, int32_t height, int32_t defaultCount) {
    Init(width, height, defaultCount, Format::ARGB32, false);
  }
  WQX_TexturePool(int32_t width, int32_t height, int32_t defaultCount, bool autoExpand) {
    Init(width, height, defaultCount, Format::ARGB32, autoExpand);
  }
  WQX_TexturePool(int32_t width, int32_t height, int32_t defaultCount, Format format) {
    Init(width, height, defaultCount, format, false);
  }
  WQX_TexturePool(int32_t width, int32_t height, int32_t defaultCount, Format format,
                  bool autoExpand) {
    Init(width, height, defaultCount, format, autoExpand);
  }

  void Init(int32_t width, int32_t height, int32_t defaultCount, Format format, bool autoExpand);
  // The next queued texture; with an empty queue a new one when auto-expanding, else null.
  std::unique_ptr<engine::Texture2D> POP();
  void PUSH(std::unique_ptr<engine::Texture2D> texture);
  // Destroys the queued textures; those handed out stay with their holders.
  void Destroy() { mPool.clear(); }
  int32_t Size() const { return mSize; }
  int32_t UnuseCount() const { return static_cast<int32_t>(mPool.size()); }
  int32_t Width() const { return mWidth; }
  int32_t Height() const { return mHeight; }

 private:
  std::unique_ptr<engine::Texture2D> Make();

  std::deque<std::unique_ptr<engine::Texture2D>> mPool;
  int32_t mWidth = 0;
  int32_t mHeight = 0;
  Format mFormat = Format::ARGB32;
  bool mAutoExpand = false;
  int32_t mSize = 0;
};
