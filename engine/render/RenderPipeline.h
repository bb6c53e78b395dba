#pragma once
// engine::RenderPipeline: the render walk and the render backend it feeds. Once a camera is
// enabled, the frame loop's render phase runs RenderFrame on the current engine.
//
// Per frame, the enabled cameras by depth (ties: in the order enabled); per camera:
//   1. OnPreCull on the camera's object.
//   2. Culling: enabled renderers with a material, on active objects of a layer in the culling
//   mask;
//      OnWillRenderObject on each one's object.
//   3. OnPreRender on the camera's object.
//   4. The draws, one per renderer material, in render-queue order; ties by sorting order, then, in
//      the transparent queues (above 2500), farther objects first, then in the order the renderers
//      were enabled. Command buffers run at their events around the opaque (up to 2500) and
//      transparent draws.
//   5. The image effects of the camera's object, then OnPostRender.
// Every backend gets the same walk; the null backend, the default, draws nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Material;
class Renderer;
class RenderTexture;
class Texture;

class RenderPipeline {
 public:
  static IRenderBackend& backend();
  // Null during program exit, once the backend is gone.
  static IRenderBackend* backendIfAlive();
  // Null puts back a fresh null backend.
  static void SetBackend(std::unique_ptr<IRenderBackend> backend);

  static void RenderFrame();
  static void RenderCamera(Camera& camera);
  // A full-target copy of source into destination (null: the screen), through the material when
  // given.
  static void Blit(const Texture* source, RenderTexture* destination,
                   const Material* material = nullptr, int pass = -1);

 private:
  friend class Camera;
  friend class Renderer;
  friend class Material;
  friend class MeshFilter;
  static void AddCamera(Camera& camera);
  static void RemoveCamera(Camera& camera);
  static std::vector<Camera*> SortedCameras();
  static void AddRenderer(Renderer& renderer);
  static void RemoveRenderer(Renderer& renderer);
  // The walk keeps a record of each renderer's settings; these tell it what to read again: one
  // renderer's, or every renderer's (a material's queue or a filter's mesh changed).
  static void RendererChanged(Renderer& renderer);
  static void SharedStateChanged() { ++sharedChanges_; }
  struct Records;  // reads renderers into the walk's records

  static inline Camera* current_ = nullptr;
  static inline uint64_t sharedChanges_ = 0;
};

}  // namespace engine
