/*
 * Keeps a queue of ready-made textures, lent out from the front and taken back at the end, so the
 * one that has waited longest goes out first.
 */
#include "framework/media/image/WQX_TexturePool.h"

void WQX_TexturePool::Init(int32_t width, int32_t height, int32_t defaultCount, Format format,
                           bool autoExpand) {
  mWidth = width;
  mHeight = height;
  mFormat = format;
  mAutoExpand = autoExpand;
  mPool.clear();
  mSize = 0;
  for (int32_t i = 0; i < defaultCount; ++i) mPool.push_back(Make());
}

std::unique_ptr<engine::Texture2D> WQX_TexturePool::Make() {
  // Counts textures made since Init; lending, returning and Destroy leave Size unchanged.
  ++mSize;
  return std::make_unique<engine::Texture2D>(mWidth, mHeight, mFormat, false);
}

std::unique_ptr<engine::Texture2D> WQX_TexturePool::POP() {
  if (mPool.empty()) return mAutoExpand ? Make() : nullptr;
  std::unique_ptr<engine::Texture2D> texture = std::move(mPool.front());
  mPool.pop_front();
  return texture;
}

void WQX_TexturePool::PUSH(std::unique_ptr<engine::Texture2D> texture) {
  if (texture) mPool.push_back(std::move(texture));
}
