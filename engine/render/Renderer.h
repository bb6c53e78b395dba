#pragma once
// engine::Renderer: what makes an object visible: one draw per material (material i draws
// sub-mesh i), in the render queue of that material. Cameras draw the enabled renderers on active
// objects whose layer is in their culling mask.
//
// Shared materials belong to someone else. material()/materials() give the renderer its own copies
// (named "<name> (Instance)") on first use and from then on answer those; the renderer owns them.
// A copy of the renderer (Instantiate) shares its shared materials and makes its own copies of the
// instance materials.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class Mesh;

enum class ShadowCastingMode : int { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Behaviour {
  ENGINE_COMPONENT(Renderer, Behaviour)

 public:
  ~Renderer() override;

  Material* sharedMaterial() const;
  void set_sharedMaterial(Material* material);
  std::vector<Material*> sharedMaterials() const;
  void set_sharedMaterials(const std::vector<Material*>& materials);
  int materialCount() const { return static_cast<int>(shared_.size()); }

  // The renderer's own copy of the first material (none without a material).
  Material* material();
  // Assigning a material shares it, as sharedMaterial does.
  void set_material(Material* material) { set_sharedMaterial(material); }
  std::vector<Material*> materials();

  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int order);
  ShadowCastingMode shadowCastingMode() const { return shadowCasting_; }
  void set_shadowCastingMode(ShadowCastingMode mode) { shadowCasting_ = mode; }
  bool receiveShadows() const { return receiveShadows_; }
  void set_receiveShadows(bool value) { receiveShadows_ = value; }

  // World-space bounds: the drawn mesh's, else an empty box at the object's position.
  Bounds bounds() const;
  // The mesh drawn, or null. The render walk asks again only after the renderer, the components
  // of its object, a mesh filter's mesh or a referenced object's life changed; a subclass whose
  // answer changes otherwise calls DrawnMeshChanged.
  virtual const Mesh* drawnMesh() const { return nullptr; }

 protected:
  Renderer() = default;
  Renderer(const Renderer& other);
  void OnEnable() override;
  void OnDisable() override;
  void DrawnMeshChanged() { Changed(); }

 private:
  friend class RenderPipeline;
  Material* Instance(size_t index);
  // Tells the render walk to read this renderer's settings again.
  void Changed();

  std::vector<Ref<Material>> shared_;
  std::vector<std::unique_ptr<Material>> instances_;
  int sortingOrder_ = 0;
  ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
  uint64_t order_ = 0;      // when it was enabled, for stable draw order
  size_t slot_ = SIZE_MAX;  // its place in the pipeline's list and records
};

}  // namespace engine
