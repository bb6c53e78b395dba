#include "engine/render/MeshFilter.h"

#include "engine/render/RenderPipeline.h"

namespace engine {

MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), shared_(other.shared_) {
  if (other.own_ != nullptr) {
    own_ = std::make_unique<Mesh>(*other.own_);
    own_->set_name(other.own_->name());
    if (other.shared_.get() == other.own_.get()) shared_ = own_.get();
  }
}

// The render walk keeps each renderer's mesh: it reads them again after a filter's mesh changed.
void MeshFilter::set_sharedMesh(Mesh* mesh) {
  shared_ = mesh;
  RenderPipeline::SharedStateChanged();
}

Mesh& MeshFilter::mesh() {
  if (own_ != nullptr && shared_.get() == own_.get()) return *own_;
  if (Mesh* source = shared_.get()) {
    own_ = std::make_unique<Mesh>(*source);
    own_->set_name(source->name() + " Instance");
  } else {
    own_ = std::make_unique<Mesh>();
  }
  shared_ = own_.get();
  RenderPipeline::SharedStateChanged();
  return *own_;
}

}  // namespace engine
