/*
 * Collects the quads of a layer's particles in growing arrays and writes them to a dynamic mesh
 * once per render pass. Awake finds or adds the renderer and mesh filter that the other methods
 * use. In each pass quads are appended at a write position, then clRender uploads the arrays and
 * rewinds that position. The layer also keeps its material's texture in step with the system's
 * atlas and caches the emitters that name it.
 */
#include "fx/particles/CLLayer.h"

#include "engine/core/Log.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLParticleSystem.h"

// Copies settings and clones the authored material, so each layer owns its own. Renderer, mesh and
// buffers stay unset until the copy's own Awake, or both layers would draw into one mesh.
CLLayer::CLLayer(const CLLayer& other)
    : CLObject(other),
      LayerThreshold(other.LayerThreshold),
      LayerBlocksize(other.LayerBlocksize),
      RenderQueue(other.RenderQueue),
      UpdateBounds(other.UpdateBounds),
      OriginalRenderQueue(other.OriginalRenderQueue) {
  if (other.authored_ != nullptr) authored_ = std::make_unique<engine::Material>(*other.authored_);
}

CLLayer::~CLLayer() = default;

void CLLayer::Awake() {
  OriginalRenderQueue = RenderQueue;
  renderer_ = gameObject().GetComponent<engine::MeshRenderer>();
  if (renderer_.get() == nullptr) renderer_ = &gameObject().AddComponent<engine::MeshRenderer>();
  renderer_->set_shadowCastingMode(engine::ShadowCastingMode::Off);
  renderer_->set_receiveShadows(false);
  engine::MeshFilter* filter = gameObject().GetComponent<engine::MeshFilter>();
  if (filter == nullptr) filter = &gameObject().AddComponent<engine::MeshFilter>();
  engine::Mesh& mesh = filter->mesh();
  if (mesh.name().empty()) mesh.set_name("Particlesystem");
  mesh.MarkDynamic();
  mesh_ = &mesh;
  // The authored material is only a fallback: one already on the renderer stays.
  if (authored_ != nullptr && renderer_->sharedMaterial() == nullptr)
    renderer_->set_sharedMaterial(authored_.get());
  clResetBuffers();
}

void CLLayer::OnEnable() {
  clResetBuffers();
  UpdateMaterial();
}

void CLLayer::Start() {
  for (const auto& emitter : Emitter()) {
    if (emitter.get() != nullptr) emitter->Layer = this;
  }
}

void CLLayer::OnDestroy() {
  // Reads the cache directly, because calling Emitter() could build the list during destruction.
  if (!emitters_->has_value()) return;
  for (const auto& emitter : **emitters_) {
    // An emitter that has moved to another layer keeps its new link.
    if (emitter.get() != nullptr && emitter->Layer.get() == this) emitter->Layer = nullptr;
  }
}

engine::Material* CLLayer::Material() {
  engine::MeshRenderer* renderer = renderer_.get();
  if (renderer == nullptr || renderer->sharedMaterial() == nullptr) return nullptr;
  return renderer->material();
}

void CLLayer::set_Material(engine::Material* material) {
  engine::MeshRenderer* renderer = renderer_.get();
  if (renderer == nullptr) return;
  renderer->set_sharedMaterial(material);
  UpdateMaterial();
  // A queue of 0 means not set: a material with queue 3100 makes it 3100, while a layer already at
  // 2500 stays at 2500.
  if (RenderQueue == 0 && Material() != nullptr) RenderQueue = Material()->renderQueue();
}

void CLLayer::SetAuthoredMaterial(std::unique_ptr<engine::Material> material) {
  authored_ = std::move(material);
  // Before Awake there is no renderer yet; the material is only stored, and Awake assigns it.
  if (renderer_.get() != nullptr) set_Material(authored_.get());
}

void CLLayer::UpdateMaterial() {
  engine::Material* material = Material();
  CLParticleSystem* system = ParticleSystem();
  if (material == nullptr || system == nullptr || system->TextureAtlas() == nullptr) return;
  material->set_mainTexture(system->TextureAtlas());
}

const std::vector<engine::Ref<CLEmitter>>& CLLayer::Emitter() {
  auto& cache = *emitters_;
  CLParticleSystem* system = ParticleSystem();
  // Without a system nothing is cached, so a later call can still build the list.
  if (system == nullptr) {
    static const std::vector<engine::Ref<CLEmitter>> none;
    return cache.has_value() ? *cache : none;
  }
  if (!cache.has_value()) {
    cache.emplace();
    std::vector<CLEmitter*> all;
    system->gameObject().GetComponentsInChildren(all, false);
    for (CLEmitter* emitter : all) {
      if (emitter->Layer.get() == this) cache->push_back(emitter);
    }
  }
  return *cache;
}

void CLLayer::clResetBuffers() {
  // A threshold of 100 gives 400 vertices and 600 indices; a negative one gives empty arrays that
  // grow with the first quad.
  const size_t quads = static_cast<size_t>(std::max(0, LayerThreshold));
  vertices_.assign(quads * 4, engine::Vector3::zero);
  uvs_.assign(quads * 4, engine::Vector2::zero);
  colors_.assign(quads * 4, engine::Color(0, 0, 0, 0));
  triangles_.assign(quads * 6, 0);
  bufferPtr_ = 0;
  ParticlesRendered = 0;
}

void CLLayer::clEnlargeBuffers(int quads) {
  // At least one quad is added even for a block size of 0, since the caller writes right after
  // this.
  const size_t add = static_cast<size_t>(std::max(1, quads));
  vertices_.resize(vertices_.size() + add * 4, engine::Vector3::zero);
  uvs_.resize(uvs_.size() + add * 4, engine::Vector2::zero);
  colors_.resize(colors_.size() + add * 4, engine::Color(0, 0, 0, 0));
  triangles_.resize(triangles_.size() + add * 6, 0);
}

void CLLayer::clAddToRenderBuffer(const engine::Vector3* vertices, const engine::Vector2* uvs,
                                  const engine::Color* colors) {
  // Equality is enough: the write position and the array size are both multiples of 4.
  if (static_cast<size_t>(bufferPtr_) == vertices_.size()) clEnlargeBuffers(LayerBlocksize);
  const int p = bufferPtr_;
  for (int i = 0; i < 4; ++i) {
    vertices_[p + i] = vertices[i];
    uvs_[p + i] = uvs[i];
    colors_[p + i] = colors[i];
  }
  // Four vertices match six indices: at p = 400 the quad starts at index 600 and writes 400, 401,
  // 402, 402, 403, 400.
  const int t = (p / 4) * 6;
  triangles_[t] = p;
  triangles_[t + 1] = p + 1;
  triangles_[t + 2] = p + 2;
  triangles_[t + 3] = p + 2;
  triangles_[t + 4] = p + 3;
  triangles_[t + 5] = p;
  bufferPtr_ += 4;
}

void CLLayer::clOnBeginPlay() {
  ParticlesRenderedMax = 0;
  if (engine::Material* material = Material()) material->set_renderQueue(RenderQueue);
}

void CLLayer::clRender() {
  engine::Mesh* mesh = mesh_.get();
  if (mesh == nullptr) {
    engine::Log::Warning("Cinderloom: Missing mesh!");
    return;
  }
  ParticlesRendered = bufferPtr_ / 4;
  mesh->Clear();
  if (ParticlesRendered > 0) {
    // The index tail may still name quads of an earlier, fuller frame. With all their vertices at
    // one point those triangles have no area. After 101 quads, a frame of 50 zeroes vertices 200
    // to 479.
    std::fill(vertices_.begin() + bufferPtr_, vertices_.end(), engine::Vector3::zero);
    mesh->SetVertices(vertices_);
    mesh->SetUVs(uvs_);
    mesh->SetColors(colors_);
    mesh->SetTriangles(triangles_, 0, false);
  }
  if (UpdateBounds) mesh->RecalculateBounds();
  // Rewinds for the next pass; the arrays keep their size.
  bufferPtr_ = 0;
  ParticlesRenderedMax = std::max(ParticlesRenderedMax, ParticlesRendered);
}

void CLLayer::Purge() {
  CLObject::Purge();
  if (engine::Mesh* mesh = mesh_.get()) mesh->Clear();
  clResetBuffers();
}

bool CLLayer::SetParent(CLObject* parent) {
  if (!CLObject::SetParent(parent)) return false;
  // A new parent can mean another system, and so another atlas texture.
  UpdateMaterial();
  return true;
}
