#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::drawnMesh() const {
  const MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  return filter != nullptr ? filter->sharedMesh() : nullptr;
}

}  // namespace engine
