#pragma once
// engine::MeshFilter: the mesh a MeshRenderer on the same object draws. sharedMesh belongs to
// someone else; mesh() answers the filter's own mesh, made on first use (a copy of the shared mesh,
// or an empty mesh), which the filter owns from then on.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
  ENGINE_COMPONENT(MeshFilter, Component)

 public:
  MeshFilter() = default;
  MeshFilter(const MeshFilter& other);

  Mesh* sharedMesh() const { return shared_.get(); }
  void set_sharedMesh(Mesh* mesh);
  Mesh& mesh();

 private:
  Ref<Mesh> shared_;
  std::unique_ptr<Mesh> own_;
};

}  // namespace engine
