/*
 * The MeshFilter is looked up only while the cached Ref is empty; its shared mesh is asked for on
 * each call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::drawnMesh() const {
  if (!filter_) filter_ = gameObject().GetComponent<MeshFilter>();
  const MeshFilter* filter = filter_.get();
  return filter != nullptr ? filter->sharedMesh() : nullptr;
}

}  // namespace engine
