/*
 * Tracks whether a render texture is created and lends out temporaries from one program-wide pool.
 * Ownership of a temporary moves from the free list to the lent list in GetTemporary and back in
 * ReleaseTemporary, so callers hold plain pointers. The backend hears from this code only when a
 * created texture is released.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

namespace {

struct Pool {
  std::vector<std::unique_ptr<RenderTexture>> lent;
  std::vector<std::unique_ptr<RenderTexture>> free;
};

Pool& pool() {
  static Pool p;
  return p;
}

// Free textures kept for reuse; more are freed at once.
constexpr size_t kMaxFree = 16;

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture("", std::max(width, 1), std::max(height, 1)), depth_(depth) {}

RenderTexture::~RenderTexture() {
  Release();
}

bool RenderTexture::Create() {
  created_ = true;
  return true;
}

void RenderTexture::Release() {
  // Makes a second call harmless, such as the destructor's after an explicit Release.
  if (!created_) return;
  created_ = false;
  // The pool is static, so its textures can be destroyed during program exit when the backend is
  // already gone.
  if (IRenderBackend* backend = RenderPipeline::backendIfAlive()) backend->ReleaseTexture(*this);
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth) {
  Pool& p = pool();
  // Clamped as in the constructor, so that a request for 0 x 0 finds a free 1 x 1 texture.
  width = std::max(width, 1);
  height = std::max(height, 1);
  auto it = std::find_if(p.free.begin(), p.free.end(), [&](const auto& t) {
    return t->width() == width && t->height() == height && t->depth() == depth;
  });
  std::unique_ptr<RenderTexture> texture;
  if (it != p.free.end()) {
    texture = std::move(*it);
    p.free.erase(it);
  } else {
    texture = std::make_unique<RenderTexture>(width, height, depth);
    texture->set_name("TempBuffer");
    texture->Create();
  }
  p.lent.push_back(std::move(texture));
  return p.lent.back().get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  if (texture == nullptr) return;
  Pool& p = pool();
  auto it =
      std::find_if(p.lent.begin(), p.lent.end(), [&](const auto& t) { return t.get() == texture; });
  if (it == p.lent.end()) {
    Log::Error("RenderTexture.ReleaseTemporary: '" + texture->name() +
               "' is not a temporary render texture");
    return;
  }
  std::unique_ptr<RenderTexture> owned = std::move(*it);
  p.lent.erase(it);
  // With 16 already free, owned still holds the texture and destroys it on return.
  if (p.free.size() < kMaxFree) p.free.push_back(std::move(owned));
}

int RenderTexture::temporaryCount() {
  return static_cast<int>(pool().lent.size());
}

void RenderTexture::ClearTemporaryPool() {
  pool().free.clear();
}

}  // namespace engine
