#pragma once
// engine::MeshRenderer: draws the mesh of the MeshFilter on its object.
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
  ENGINE_COMPONENT(MeshRenderer, Renderer)

 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other) : Renderer(other) {}

  const Mesh* drawnMesh() const override;

 private:
  mutable Ref<MeshFilter> filter_;  // found on first use
};

}  // namespace engine
