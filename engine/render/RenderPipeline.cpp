#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cstring>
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

// One draw of the walk, with its place in the draw order as three keys compared in turn: the
// queue and the sorting order; the distance (farther first, in transparent queues only); the
// order the renderer was enabled in and the sub-mesh. The last key is unique, so any sort gives
// the one order.
struct Draw {
  uint64_t queueKey;
  uint64_t distanceKey;
  uint64_t orderKey;
  Renderer* renderer;
  const Transform* transform;  // the renderer's, found once per walk
  Material* material;
  const Mesh* mesh;
  int subMesh;
  int queue;
};

bool DrawsBefore(const Draw& a, const Draw& b) {
  if (a.queueKey != b.queueKey) return a.queueKey < b.queueKey;
  if (a.distanceKey != b.distanceKey) return a.distanceKey < b.distanceKey;
  return a.orderKey < b.orderKey;
}

// Signed values as unsigned ones in the same order.
uint32_t Ordered(int32_t value) {
  return static_cast<uint32_t>(value) ^ 0x8000'0000u;
}
// A float as an unsigned value in the same order (a NaN counts as 0, and -0 as 0).
uint32_t Ordered(float value) {
  if (value != value || value == 0.0f) value = 0.0f;
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return (bits & 0x8000'0000u) != 0 ? ~bits : bits | 0x8000'0000u;
}

bool Visible(const Renderer& renderer, const Camera& camera) {
  return renderer.isActiveAndEnabled() && renderer.materialCount() > 0 &&
         (camera.cullingMask() & (1 << renderer.gameObject().layer())) != 0;
}

// The lists of one camera's walk, kept from frame to frame so that a walk allocates nothing once
// they have grown; a camera that renders from a render callback gets lists of its own.
struct WalkLists {
  std::vector<Renderer*> visible;
  std::vector<Draw> draws;
  std::vector<Draw> seeded;   // the draws in last walk's order
  std::vector<uint8_t> taken;  // the places of `seeded` that hold a draw
  std::vector<Ref<Renderer>> guarded;  // the visible renderers while callbacks run
};

// Sorts draws that mostly come in order already: insertion while it moves little, the general
// sort once it would move much.
void SortDraws(std::vector<Draw>& draws) {
  size_t budget = 4 * draws.size() + 64;
  for (size_t i = 1; i < draws.size(); ++i) {
    if (!DrawsBefore(draws[i], draws[i - 1])) continue;
    Draw moving = draws[i];
    size_t j = i;
    for (; j > 0 && DrawsBefore(moving, draws[j - 1]); --j) {
      draws[j] = draws[j - 1];
      if (--budget == 0) {
        draws[j - 1] = moving;  // every draw is in the vector again before the general sort
        std::sort(draws.begin(), draws.end(), DrawsBefore);
        return;
      }
    }
    draws[j] = moving;
  }
}

struct State {
  std::unique_ptr<IRenderBackend> backend = std::make_unique<NullRenderBackend>();
  std::vector<Camera*> cameras;
  std::vector<Renderer*> renderers;
  std::vector<std::unique_ptr<WalkLists>> walkLists;  // one per depth of nested walks
  size_t walkDepth = 0;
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

// Whether a component of the renderer's object takes render callbacks; looked at again only
// after the object's components changed.
bool RenderPipeline::TakesRenderCallbacks(Renderer& renderer) {
  GameObject& object = renderer.gameObject();
  const uint32_t version = object.componentsVersion();
  if (renderer.callbacksVersion_ != version) {
    bool takes = false;
    for (int i = 0; i < object.componentCount() && !takes; ++i) {
      takes = TakesCallbacks(object.GetComponentAt(i));
    }
    renderer.takesCallbacks_ = takes;
    renderer.callbacksVersion_ = version;
  }
  return renderer.takesCallbacks_;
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

  // The lists of this depth of walk; a render callback that renders a camera walks with others.
  State& s = state();
  if (s.walkLists.size() <= s.walkDepth) s.walkLists.push_back(std::make_unique<WalkLists>());
  WalkLists& lists = *s.walkLists[s.walkDepth];
  struct Depth {
    size_t& depth;
    explicit Depth(size_t& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(s.walkDepth);

  // Callbacks may change anything, destroy renderers included; without one on the way, what
  // culling found stands and no reference needs guarding. Culling looks at each renderer's
  // callbacks while it has the renderer at hand.
  bool callbacks = false;
  for (int i = 0; i < cameraObject.componentCount() && !callbacks; ++i) {
    callbacks = TakesCallbacks(cameraObject.GetComponentAt(i));
  }
  std::vector<Renderer*>& visible = lists.visible;
  visible.clear();
  for (Renderer* renderer : s.renderers) {
    if (!Visible(*renderer, camera)) continue;
    visible.push_back(renderer);
    if (!callbacks) callbacks = TakesRenderCallbacks(*renderer);
  }
  if (callbacks) {
    std::vector<Ref<Renderer>>& guarded = lists.guarded;
    guarded.assign(visible.begin(), visible.end());
    for (const auto& renderer : guarded) {
      if (renderer && TakesRenderCallbacks(*renderer))
        ForCallbacks(renderer->gameObject(), "OnWillRenderObject",
                     [](RenderCallbacks& c) { c.OnWillRenderObject(); });
    }
    if (self) {
      ForCallbacks(cameraObject, "OnPreRender", [](RenderCallbacks& c) { c.OnPreRender(); });
    }
    visible.clear();
    if (self) {  // a camera destroyed by a callback is not looked at again
      for (const auto& renderer : guarded) {
        if (renderer && Visible(*renderer, camera)) visible.push_back(renderer.get());
      }
    }
    guarded.clear();
  }
  if (!self) {
    current_ = previous;
    return;
  }

  // The distance along the view axis: the z row of worldToCameraMatrix, as MultiplyPoint3x4
  // computes it.
  const Matrix4x4 view = camera.worldToCameraMatrix();
  std::vector<Draw>& draws = lists.draws;
  draws.clear();
  for (Renderer* renderer : visible) {
    const uint64_t sorting = Ordered(renderer->sortingOrder());
    const Mesh* mesh = renderer->drawnMesh();
    const Transform& transform = renderer->transform();
    float distance = 0.0f;
    bool distanceTaken = false;
    for (size_t i = 0; i < renderer->shared_.size(); ++i) {
      Material* material = renderer->shared_[i].get();
      if (material == nullptr) continue;
      const int queue = material->renderQueue();
      uint64_t distanceKey = 0;
      if (queue > kLastOpaqueQueue) {
        if (!distanceTaken) {
          const Vector3 p = transform.position();
          distance = -(view(2, 0) * p.x + view(2, 1) * p.y + view(2, 2) * p.z + view(2, 3));
          distanceTaken = true;
        }
        distanceKey = ~Ordered(distance);  // farther first
      }
      draws.push_back({uint64_t{Ordered(queue)} << 32 | sorting, distanceKey,
                       renderer->order_ << 16 | (i & 0xFFFF), renderer, &transform, material, mesh,
                       static_cast<int>(i), queue});
    }
  }
  // The renderers drawn once in this camera's last walk take their places of then; the others
  // follow. Sorting then has little to do while the scene stands still.
  const uint64_t walk = ++camera.walks_;
  if (camera.lastDraws_ > 0) {
    std::vector<Draw>& seeded = lists.seeded;
    std::vector<uint8_t>& taken = lists.taken;
    seeded.resize(camera.lastDraws_);
    taken.assign(camera.lastDraws_, 0);
    size_t placed = 0;
    for (Draw& d : draws) {
      Renderer& r = *d.renderer;
      const uint32_t rank = r.drawRank_;
      if (r.rankCamera_ == &camera && r.rankWalk_ == walk - 1 && rank < taken.size() &&
          !taken[rank]) {
        seeded[rank] = d;
        taken[rank] = 1;
        d.renderer = nullptr;  // placed
        ++placed;
      }
    }
    if (placed > 0) {
      size_t out = 0;
      for (size_t i = 0; i < seeded.size(); ++i) {
        if (taken[i]) seeded[out++] = seeded[i];
      }
      seeded.resize(out);
      for (const Draw& d : draws) {
        if (d.renderer != nullptr) seeded.push_back(d);
      }
      draws.swap(seeded);
    }
  }
  SortDraws(draws);
  camera.lastDraws_ = draws.size();
  for (size_t i = 0; i < draws.size(); ++i) {
    Renderer& r = *draws[i].renderer;
    // A renderer of several draws keeps no place: its draws lie apart.
    const bool single = r.rankCamera_ != &camera || r.rankWalk_ != walk;
    r.rankCamera_ = &camera;
    r.rankWalk_ = walk;
    r.drawRank_ = single ? static_cast<uint32_t>(i) : UINT32_MAX;
  }

  RenderTexture* target = camera.targetTexture();
  out.BeginCamera(camera, target);
  auto runBuffers = [&](CameraEvent event) {
    for (CommandBuffer* buffer : camera.GetCommandBuffers(event))
      out.Execute(*buffer, camera, event);
  };
  // The opaque queues sort before the transparent ones: one range each.
  const auto firstTransparent = std::partition_point(
      draws.begin(), draws.end(), [](const Draw& d) { return d.queue <= kLastOpaqueQueue; });
  auto drawRange = [&](bool transparent) {
    DrawItem item;
    item.camera = &camera;
    for (auto d = transparent ? firstTransparent : draws.begin(),
              end = transparent ? draws.end() : firstTransparent;
         d != end; ++d) {
      item.renderer = d->renderer;
      item.material = d->material;
      item.mesh = d->mesh;
      item.subMesh = d->subMesh;
      item.renderQueue = d->queue;
      item.localToWorld = d->transform->localToWorldMatrix();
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
