#pragma once
// engine::RenderTexture: a texture that cameras and blits render into. Its pixels live with the
// render backend; the null backend keeps none.
//
// Temporaries come from a pool shared by the whole program: GetTemporary hands out a free texture
// of the same size and depth, or makes one; ReleaseTemporary gives it back. The pool owns them.
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture final : public Texture {
 public:
  // Sides below 1 become 1.
  RenderTexture(int width, int height, int depth);
  ~RenderTexture() override;

  int depth() const { return depth_; }
  bool IsCreated() const { return created_; }
  bool Create();
  void Release();

  static RenderTexture* GetTemporary(int width, int height, int depth = 0);
  // Null is ignored; a texture that is not a lent temporary is refused with an error.
  static void ReleaseTemporary(RenderTexture* texture);
  // Temporaries lent out now.
  static int temporaryCount();
  // Frees the pool's free textures.
  static void ClearTemporaryPool();

 private:
  int depth_;
  bool created_ = false;
};

}  // namespace engine
