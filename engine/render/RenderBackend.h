#pragma once
// engine::IRenderBackend: what a renderer receives from the render walk (RenderPipeline). The walk
// is the same for every backend: cameras by depth, each camera's draws in render-queue order with
// its command buffers at their points; a backend only turns that into pixels, or not at all.
#include "engine/core/Matrix4x4.h"

namespace engine {

class Camera;
class CommandBuffer;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class Texture;
class Texture2D;
enum class CameraEvent : int;

struct DrawItem {
  const Camera* camera = nullptr;
  const Renderer* renderer = nullptr;
  const Material* material = nullptr;
  const Mesh* mesh = nullptr;  // null for renderers without a mesh
  int subMesh = 0;
  int renderQueue = 0;
  Matrix4x4 localToWorld;
};

class IRenderBackend {
 public:
  virtual ~IRenderBackend() = default;

  virtual void BeginFrame() {}
  // target null: the screen.
  virtual void BeginCamera(const Camera& /*camera*/, RenderTexture* /*target*/) {}
  virtual void Draw(const DrawItem& /*item*/) {}
  virtual void Execute(const CommandBuffer& /*buffer*/, const Camera& /*camera*/,
                       CameraEvent /*event*/) {}
  // destination null: the screen. material null: a plain copy.
  virtual void Blit(const Texture* /*source*/, RenderTexture* /*destination*/,
                    const Material* /*material*/, int /*pass*/) {}
  virtual void EndCamera(const Camera& /*camera*/) {}
  virtual void EndFrame() {}

  virtual void UploadTexture(const Texture2D& /*texture*/) {}
  virtual void ReleaseTexture(const Texture& /*texture*/) {}
};

}  // namespace engine
