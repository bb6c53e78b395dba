#pragma once
// engine::MeshRenderer: draws the mesh of the MeshFilter on its object.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
  ENGINE_COMPONENT(MeshRenderer, Renderer)

 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer&) = default;

  const Mesh* drawnMesh() const override;
};

}  // namespace engine
