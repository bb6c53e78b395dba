#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/app/EngineHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderCallbacks.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr int kLastOpaqueQueue = 2500;

struct State {
  std::unique_ptr<IRenderBackend> backend = std::make_unique<NullRenderBackend>();
  std::vector<Camera*> cameras;
  std::vector<Renderer*> renderers;
  uint64_t nextOrder = 1;
  EngineHook hook{Phase::Render, [] { RenderPipeline::RenderFrame(); }};
  ~State() { gone = true; }
  static inline bool gone = false;
};

State& state() {
  static State s;
  return s;
}

template <class Call>
void Guarded(const char* what, Call&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Exception(e.what(), what);
  } catch (...) {
    Log::Exception("unknown exception", what);
  }
}

// Whether a component class takes render callbacks, learnt once per class (a small direct-mapped
// cache: a miss only costs the cast again).
bool TakesCallbacks(Component& component) {
  struct Slot {
    const ComponentType* type = nullptr;
    bool takes = false;
  };
  static Slot slots[64];
  const ComponentType* type = &component.type();
  Slot& slot = slots[(reinterpret_cast<uintptr_t>(type) >> 4) & 63];
  if (slot.type != type) slot = {type, dynamic_cast<RenderCallbacks*>(&component) != nullptr};
  return slot.takes;
}

// The render callbacks of the enabled components of an object.
template <class Call>
void ForCallbacks(GameObject& object, const char* what, Call&& call) {
  for (int i = 0; i < object.componentCount(); ++i) {
    Component& component = object.GetComponentAt(i);
    if (!TakesCallbacks(component)) continue;
    auto* callbacks = dynamic_cast<RenderCallbacks*>(&component);
    if (callbacks == nullptr || !component.isActiveAndEnabled()) continue;
    Guarded(what, [&] { call(*callbacks); });
  }
}

struct Draw {
  Renderer* renderer;
  Material* material;
  int subMesh;
  int queue;
  int sortingOrder;
  float distance;
  uint64_t order;
};

bool Visible(const Renderer& renderer, const Camera& camera) {
  return renderer.isActiveAndEnabled() && renderer.materialCount() > 0 &&
         (camera.cullingMask() & (1 << renderer.gameObject().layer())) != 0;
}

}  // namespace

IRenderBackend& RenderPipeline::backend() {
  return *state().backend;
}

IRenderBackend* RenderPipeline::backendIfAlive() {
  return State::gone ? nullptr : state().backend.get();
}

void RenderPipeline::SetBackend(std::unique_ptr<IRenderBackend> backend) {
  state().backend = backend != nullptr ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderPipeline::AddCamera(Camera& camera) {
  State& s = state();
  camera.order_ = s.nextOrder++;
  s.cameras.push_back(&camera);
  s.hook.Ensure();
}

void RenderPipeline::RemoveCamera(Camera& camera) {
  if (State::gone) return;
  auto& cameras = state().cameras;
  cameras.erase(std::remove(cameras.begin(), cameras.end(), &camera), cameras.end());
}

std::vector<Camera*> RenderPipeline::SortedCameras() {
  std::vector<Camera*> cameras = state().cameras;
  std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if (a->depth() != b->depth()) return a->depth() < b->depth();
    return a->order_ < b->order_;
  });
  return cameras;
}

void RenderPipeline::AddRenderer(Renderer& renderer) {
  State& s = state();
  if (renderer.slot_ != SIZE_MAX) return;
  renderer.order_ = s.nextOrder++;
  renderer.slot_ = s.renderers.size();
  s.renderers.push_back(&renderer);
}

void RenderPipeline::RemoveRenderer(Renderer& renderer) {
  if (State::gone || renderer.slot_ == SIZE_MAX) return;
  auto& list = state().renderers;
  const size_t slot = renderer.slot_;
  list[slot] = list.back();
  list[slot]->slot_ = slot;
  list.pop_back();
  renderer.slot_ = SIZE_MAX;
}

void RenderPipeline::RenderFrame() {
  IRenderBackend& out = backend();
  out.BeginFrame();
  std::vector<Ref<Camera>> cameras;
  for (Camera* camera : SortedCameras()) cameras.emplace_back(camera);
  for (const auto& camera : cameras) {
    if (camera && camera->isActiveAndEnabled()) RenderCamera(*camera);
  }
  out.EndFrame();
}

void RenderPipeline::RenderCamera(Camera& camera) {
  IRenderBackend& out = backend();
  Camera* previous = current_;
  current_ = &camera;
  Ref<Camera> self(camera);
  GameObject& cameraObject = camera.gameObject();

  ForCallbacks(cameraObject, "OnPreCull", [](RenderCallbacks& c) { c.OnPreCull(); });

  std::vector<Ref<Renderer>> visible;
  visible.reserve(state().renderers.size());
  for (Renderer* renderer : state().renderers) {
    if (Visible(*renderer, camera)) visible.emplace_back(renderer);
  }
  for (const auto& renderer : visible) {
    if (renderer)
      ForCallbacks(renderer->gameObject(), "OnWillRenderObject",
                   [](RenderCallbacks& c) { c.OnWillRenderObject(); });
  }
  if (self) ForCallbacks(cameraObject, "OnPreRender", [](RenderCallbacks& c) { c.OnPreRender(); });
  if (!self) {
    current_ = previous;
    return;
  }

  const Matrix4x4 view = camera.worldToCameraMatrix();
  std::vector<Draw> draws;
  draws.reserve(visible.size());
  for (const auto& ref : visible) {
    Renderer* renderer = ref.get();
    if (renderer == nullptr || !Visible(*renderer, camera)) continue;
    const float distance = -view.MultiplyPoint3x4(renderer->transform().position()).z;
    for (size_t i = 0; i < renderer->shared_.size(); ++i) {
      Material* material = renderer->shared_[i].get();
      if (material == nullptr) continue;
      draws.push_back({renderer, material, static_cast<int>(i), material->renderQueue(),
                       renderer->sortingOrder(), distance, renderer->order_});
    }
  }
  std::stable_sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.queue > kLastOpaqueQueue && a.distance != b.distance) return a.distance > b.distance;
    if (a.order != b.order) return a.order < b.order;
    return a.subMesh < b.subMesh;
  });

  RenderTexture* target = camera.targetTexture();
  out.BeginCamera(camera, target);
  auto runBuffers = [&](CameraEvent event) {
    for (CommandBuffer* buffer : camera.GetCommandBuffers(event))
      out.Execute(*buffer, camera, event);
  };
  auto drawRange = [&](bool transparent) {
    for (const Draw& d : draws) {
      if ((d.queue > kLastOpaqueQueue) != transparent) continue;
      DrawItem item;
      item.camera = &camera;
      item.renderer = d.renderer;
      item.material = d.material;
      item.mesh = d.renderer->drawnMesh();
      item.subMesh = d.subMesh;
      item.renderQueue = d.queue;
      item.localToWorld = d.renderer->transform().localToWorldMatrix();
      out.Draw(item);
    }
  };
  runBuffers(CameraEvent::BeforeForwardOpaque);
  drawRange(false);
  runBuffers(CameraEvent::AfterForwardOpaque);
  runBuffers(CameraEvent::BeforeImageEffectsOpaque);
  runBuffers(CameraEvent::AfterImageEffectsOpaque);
  runBuffers(CameraEvent::BeforeForwardAlpha);
  drawRange(true);
  runBuffers(CameraEvent::AfterForwardAlpha);
  runBuffers(CameraEvent::BeforeImageEffects);

  std::vector<Ref<ImageEffect>> effects;
  for (int i = 0; i < cameraObject.componentCount(); ++i) {
    auto* effect = dynamic_cast<ImageEffect*>(&cameraObject.GetComponentAt(i));
    if (effect != nullptr && effect->isActiveAndEnabled()) effects.emplace_back(effect);
  }
  if (!effects.empty()) {
    RenderTexture* source = RenderTexture::GetTemporary(camera.pixelWidth(), camera.pixelHeight());
    for (size_t i = 0; i < effects.size(); ++i) {
      const bool last = i + 1 == effects.size();
      RenderTexture* destination =
          last ? target : RenderTexture::GetTemporary(camera.pixelWidth(), camera.pixelHeight());
      if (ImageEffect* effect = effects[i].get()) {
        Guarded("OnRenderImage", [&] { effect->OnRenderImage(*source, destination); });
      }
      RenderTexture::ReleaseTemporary(source);
      source = destination;
    }
  }
  runBuffers(CameraEvent::AfterImageEffects);
  runBuffers(CameraEvent::AfterEverything);
  out.EndCamera(camera);

  if (self)
    ForCallbacks(cameraObject, "OnPostRender", [](RenderCallbacks& c) { c.OnPostRender(); });
  current_ = previous;
}

void RenderPipeline::Blit(const Texture* source, RenderTexture* destination,
                          const Material* material, int pass) {
  backend().Blit(source, destination, material, pass);
}

}  // namespace engine
