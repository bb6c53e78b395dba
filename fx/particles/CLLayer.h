#pragma once
// CLLayer: one mesh and one material of a particle system. During the render pass every drawn
// particle of the emitters that name this layer appends one quad (four vertices, UVs, colours and
// two triangles); clRender then writes the whole arrays into the mesh. The buffers only grow, in
// blocks, so a steady effect allocates nothing per frame; unused tail vertices are zeroed.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "fx/particles/CLObject.h"

class CLEmitter;

class CLLayer : public CLObject {
  ENGINE_COMPONENT(CLLayer, CLObject)

  int LayerThreshold = 100;
  int LayerBlocksize = 20;
  int RenderQueue = 0;
  bool UpdateBounds = false;
  int OriginalRenderQueue = 0;
  int ParticlesRendered = 0;
  int ParticlesRenderedMax = 0;

  CLLayer() = default;
  CLLayer(const CLLayer& other);
  ~CLLayer() override;

  // The renderer's own material; none without a renderer or material.
  engine::Material* Material();
  void set_Material(engine::Material* material);
  // The material a template authored for the layer (the layer owns it; copies copy it).
  void SetAuthoredMaterial(std::unique_ptr<engine::Material> material);
  engine::Material* AuthoredMaterial() const { return authored_.get(); }
  void UpdateMaterial();
  const std::vector<engine::Ref<CLEmitter>>& Emitter();

  void clResetBuffers();
  void clEnlargeBuffers(int quads);
  void clAddToRenderBuffer(const engine::Vector3* vertices, const engine::Vector2* uvs,
                           const engine::Color* colors);
  void clOnBeginPlay();
  void clRender();
  void Purge() override;
  bool SetParent(CLObject* parent) override;

  engine::Mesh* mesh() { return mesh_.get(); }
  std::span<const engine::Vector3> Vertices() const { return vertices_; }
  std::span<const int> Triangles() const { return triangles_; }
  int BufferPtr() const { return bufferPtr_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<engine::Material> authored_;
  engine::Ref<engine::MeshRenderer> renderer_;
  engine::Ref<engine::Mesh> mesh_;
  std::vector<engine::Vector3> vertices_;
  std::vector<engine::Vector2> uvs_;
  std::vector<engine::Color> colors_;
  std::vector<int> triangles_;
  int bufferPtr_ = 0;
  CLFresh<std::optional<std::vector<engine::Ref<CLEmitter>>>> emitters_;
};
