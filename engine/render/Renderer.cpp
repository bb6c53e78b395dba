/*
 * Keeps a renderer's material slots and draw settings and reports changes to the render walk,
 * which works from its own record of them. Slots may refer to materials owned elsewhere; private
 * copies, made on first request, are owned by instances_. A slot_ of SIZE_MAX means the pipeline
 * doesn't hold this renderer, and changes then go unreported.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      shared_(other.shared_),
      sortingOrder_(other.sortingOrder_),
      shadowCasting_(other.shadowCasting_),
      receiveShadows_(other.receiveShadows_) {
  // A clone needs its own copies: each slot that referred to one of the other renderer's instances
  // is pointed at the new copy, while shared materials stay shared.
  for (const auto& instance : other.instances_) {
    auto copy = std::make_unique<Material>(*instance);
    copy->set_name(instance->name());
    for (auto& ref : shared_) {
      if (ref.get() == instance.get()) ref = copy.get();
    }
    instances_.push_back(std::move(copy));
  }
}

Renderer::~Renderer() {
  if (slot_ != SIZE_MAX) RenderPipeline::RemoveRenderer(*this);
}

void Renderer::OnEnable() {
  RenderPipeline::AddRenderer(*this);
}
void Renderer::OnDisable() {
  RenderPipeline::RemoveRenderer(*this);
}

Material* Renderer::sharedMaterial() const {
  return shared_.empty() ? nullptr : shared_.front().get();
}

void Renderer::Changed() {
  if (slot_ != SIZE_MAX) RenderPipeline::RendererChanged(*this);
}

void Renderer::set_sortingOrder(int order) {
  sortingOrder_ = order;
  Changed();
}

void Renderer::set_sharedMaterial(Material* material) {
  if (shared_.empty()) {
    shared_.emplace_back(material);
  } else {
    // Replaces the first slot only; further slots keep their materials.
    shared_.front() = material;
  }
  Changed();
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  out.reserve(shared_.size());
  for (const auto& m : shared_) out.push_back(m.get());
  return out;
}

void Renderer::set_sharedMaterials(const std::vector<Material*>& materials) {
  shared_.assign(materials.begin(), materials.end());
  Changed();
}

// The index must be below the number of slots. A slot that already holds one of this renderer's
// copies returns it, so repeated calls don't copy again.
Material* Renderer::Instance(size_t index) {
  Material* current = shared_[index].get();
  if (current == nullptr) return nullptr;
  for (const auto& instance : instances_) {
    if (instance.get() == current) return current;
  }
  auto copy = std::make_unique<Material>(*current);
  // "Red" becomes "Red (Instance)".
  copy->set_name(current->name() + " (Instance)");
  shared_[index] = copy.get();
  instances_.push_back(std::move(copy));
  Changed();
  return instances_.back().get();
}

Material* Renderer::material() {
  return shared_.empty() ? nullptr : Instance(0);
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < shared_.size(); ++i) out.push_back(Instance(i));
  return out;
}

Bounds Renderer::bounds() const {
  const Transform& t = transform();
  const Mesh* mesh = drawnMesh();
  // Without vertices the result is a box of zero size at the object's position.
  if (mesh == nullptr || mesh->vertexCount() == 0) return Bounds(t.position(), Vector3::zero);
  const Bounds& local = mesh->bounds();
  const Matrix4x4& m = t.localToWorldMatrix();
  Bounds world(m.MultiplyPoint3x4(local.center), Vector3::zero);
  // The three bits of corner pick the signs: 5 is binary 101, giving +x, -y, +z. All eight are
  // needed because rotation can make any of them outermost.
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 e = local.extents;
    const Vector3 p = local.center + Vector3((corner & 1) ? e.x : -e.x, (corner & 2) ? e.y : -e.y,
                                             (corner & 4) ? e.z : -e.z);
    world.Encapsulate(m.MultiplyPoint3x4(p));
  }
  return world;
}

}  // namespace engine
