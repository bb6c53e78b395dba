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
  uint32_t record;    // the renderer's record
  uint32_t material;  // which of the record's drawing materials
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
int32_t Unordered(uint32_t value) {
  return static_cast<int32_t>(value ^ 0x8000'0000u);
}
int QueueOf(const Draw& d) {
  return Unordered(static_cast<uint32_t>(d.queueKey >> 32));
}
// A float as an unsigned value in the same order (a NaN counts as 0, and -0 as 0).
uint32_t Ordered(float value) {
  if (value != value || value == 0.0f) value = 0.0f;
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return (bits & 0x8000'0000u) != 0 ? ~bits : bits | 0x8000'0000u;
}

// A material of a renderer that draws: material i draws sub-mesh i.
struct DrawingMaterial {
  Material* material = nullptr;
  int queue = 0;
  int subMesh = 0;
};

// What the walk knows of one enabled renderer, in one contiguous list, so that a frame in which
// nothing changed reads these records and each renderer's object only. A record is read again
// when marked stale (its renderer changed, any material's queue or filter's mesh changed, or an
// object went while a Ref pointed at it) or when its object's components changed; its world
// matrix when its transform reported a change.
struct Record {
  // What culling reads first.
  GameObject* object = nullptr;
  uint32_t componentsVersion = 0;
  uint32_t materialCount = 0;  // the renderer's material slots, empty ones included
  bool stale = true;
  bool takesCallbacks = false;  // a component of the object takes render callbacks
  bool transparent = false;     // a draw in a transparent queue
  uint32_t drawCount = 0;       // its drawing materials
  uint32_t sorting = 0;         // the sorting order, as Ordered
  uint32_t watch = 0;           // its transform's entry in the watch table
  uint64_t order = 0;           // when the renderer was enabled
  uint64_t worldSeen = 0;       // the entry's change count when `world` was read
  Renderer* renderer = nullptr;
  // What the draws read.
  DrawingMaterial first;  // the first drawing material
  const Mesh* mesh = nullptr;
  const Transform* transform = nullptr;
  std::vector<DrawingMaterial> more;  // the drawing materials after the first
  Matrix4x4 world;

  const DrawingMaterial& drawing(uint32_t i) const { return i == 0 ? first : more[i - 1]; }
};

// A renderer's place in the draw order of the last walk that drew it (one draw only), so that the
// next walk of that camera starts from that order and has almost nothing left to sort. Kept
// beside the records, at the same places.
struct Rank {
  const Camera* camera = nullptr;
  uint64_t walk = 0;
  uint32_t place = 0;
};

// A transform whose world matrix records hold; its change count moves each time the transform
// reports its world values stale. Entry 0 stands for none.
struct Watch {
  const Transform* transform = nullptr;
  uint32_t users = 0;
  uint64_t changes = 0;
};

// The lists of one camera's walk, kept from frame to frame so that a walk allocates nothing once
// they have grown; a camera that renders from a render callback gets lists of its own.
struct WalkLists {
  std::vector<uint32_t> visible;  // the records of the visible renderers
  std::vector<Draw> draws;
  std::vector<Draw> seeded;            // the draws in last walk's order
  std::vector<uint8_t> taken;          // the places of `seeded` that hold a draw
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

void WorldStale(uint32_t tag);

struct State {
  std::unique_ptr<IRenderBackend> backend = std::make_unique<NullRenderBackend>();
  std::vector<Camera*> cameras;
  std::vector<Record> records;  // one per enabled renderer, at the renderer's slot
  std::vector<Rank> ranks;      // beside the records
  std::vector<Watch> watches{1};
  uint64_t worldChanges = 0;  // every report of a watched transform
  std::vector<uint32_t> freeWatches;
  uint64_t sharedSeen = 0;                            // the shared changes the records were read at
  std::vector<std::unique_ptr<WalkLists>> walkLists;  // one per depth of nested walks
  size_t walkDepth = 0;
  uint64_t nextOrder = 1;
  EngineHook hook{Phase::Render, [] { RenderPipeline::RenderFrame(); }};
  State() { Transform::SetWorldListener(&WorldStale); }
  ~State() {
    Transform::SetWorldListener(nullptr);
    gone = true;
  }
  static inline bool gone = false;
};

State& state() {
  static State s;
  return s;
}

void WorldStale(uint32_t tag) {
  if (State::gone) return;
  State& s = state();
  ++s.worldChanges;
  // A tag left behind by a renderer that left marks another entry: harmless, it is read again.
  if (tag < s.watches.size()) ++s.watches[tag].changes;
}

// The world matrix as of now, once its transform reported a change.
void ReadWorld(State& s, Record& r) {
  r.worldSeen = s.watches[r.watch].changes;
  r.world = r.transform->localToWorldMatrix();
}
const Matrix4x4& World(State& s, Record& r) {
  if (s.watches[r.watch].changes != r.worldSeen) ReadWorld(s, r);
  return r.world;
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

bool ObjectTakesCallbacks(const GameObject& object) {
  for (int i = 0; i < object.componentCount(); ++i) {
    if (TakesCallbacks(object.GetComponentAt(i))) return true;
  }
  return false;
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

struct RenderPipeline::Records {
  // Every record is read again once a material's queue, a filter's mesh or a referenced object's
  // life changed.
  static void CheckShared(State& s) {
    const uint64_t shared = sharedChanges_ + Object::referencedDestructions();
    if (shared == s.sharedSeen) return;
    s.sharedSeen = shared;
    for (Record& r : s.records) r.stale = true;
  }

  static void Read(State& s, Record& r) {
    const Renderer& renderer = *r.renderer;
    const GameObject& object = *r.object;
    r.componentsVersion = object.componentsVersion();
    r.takesCallbacks = ObjectTakesCallbacks(object);
    r.materialCount = static_cast<uint32_t>(renderer.shared_.size());
    r.sorting = Ordered(renderer.sortingOrder());
    r.order = renderer.order_;
    r.mesh = renderer.drawnMesh();
    r.drawCount = 0;
    r.transparent = false;
    r.more.clear();
    for (size_t i = 0; i < renderer.shared_.size(); ++i) {
      Material* material = renderer.shared_[i].get();
      if (material == nullptr) continue;
      const DrawingMaterial drawing{material, material->renderQueue(), static_cast<int>(i)};
      r.transparent = r.transparent || drawing.queue > kLastOpaqueQueue;
      if (r.drawCount++ == 0) {
        r.first = drawing;
      } else {
        r.more.push_back(drawing);
      }
    }
    ReadWorld(s, r);
    r.stale = false;
  }

  // The record as of now.
  static Record& Current(State& s, Record& r) {
    if (r.stale || r.object->componentsVersion() != r.componentsVersion) Read(s, r);
    return r;
  }

  // Drawn by the camera: on an active object of a layer in the culling mask, with a material
  // slot. Enabled renderers only have records, and they leave before they stop being enabled.
  static bool Visible(State& s, Record& r, const Camera& camera) {
    const GameObject& object = *r.object;
    if (!object.activeInHierarchy() || (camera.cullingMask() & (1 << object.layer())) == 0)
      return false;
    return Current(s, r).materialCount > 0;
  }

  // For a renderer that left the records (disabled by a callback), the components are looked at.
  static bool TakesRenderCallbacks(State& s, Renderer& renderer) {
    if (renderer.slot_ == SIZE_MAX) return ObjectTakesCallbacks(renderer.gameObject());
    return Current(s, s.records[renderer.slot_]).takesCallbacks;
  }
};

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
  renderer.slot_ = s.records.size();
  // The transform's watch entry, shared by the renderers of one object.
  Transform& transform = renderer.transform();
  uint32_t watch = transform.worldTag();
  if (watch == 0 || watch >= s.watches.size() || s.watches[watch].transform != &transform ||
      s.watches[watch].users == 0) {
    if (!s.freeWatches.empty()) {
      watch = s.freeWatches.back();
      s.freeWatches.pop_back();
    } else {
      watch = static_cast<uint32_t>(s.watches.size());
      s.watches.emplace_back();
    }
    s.watches[watch].transform = &transform;
    transform.set_worldTag(watch);
  }
  ++s.watches[watch].users;
  s.ranks.emplace_back();
  Record& r = s.records.emplace_back();
  r.renderer = &renderer;
  r.object = &renderer.gameObject();
  r.transform = &transform;
  r.watch = watch;
}

void RenderPipeline::RemoveRenderer(Renderer& renderer) {
  if (State::gone || renderer.slot_ == SIZE_MAX) return;
  State& s = state();
  const size_t slot = renderer.slot_;
  // The transform may be gone already: its tag stays and at worst marks a later entry.
  Watch& watch = s.watches[s.records[slot].watch];
  if (--watch.users == 0) {
    watch.transform = nullptr;
    s.freeWatches.push_back(s.records[slot].watch);
  }
  if (slot + 1 != s.records.size()) {
    s.records[slot] = std::move(s.records.back());
    s.ranks[slot] = s.ranks.back();
    s.records[slot].renderer->slot_ = slot;
  }
  s.records.pop_back();
  s.ranks.pop_back();
  renderer.slot_ = SIZE_MAX;
}

void RenderPipeline::RendererChanged(Renderer& renderer) {
  if (State::gone || renderer.slot_ == SIZE_MAX) return;
  state().records[renderer.slot_].stale = true;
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
  bool callbacks = ObjectTakesCallbacks(cameraObject);
  Records::CheckShared(s);
  std::vector<uint32_t>& visible = lists.visible;
  visible.clear();
  const auto recordCount = static_cast<uint32_t>(s.records.size());
  for (uint32_t i = 0; i < recordCount; ++i) {
    Record& r = s.records[i];
    if (!Records::Visible(s, r, camera)) continue;
    visible.push_back(i);
    callbacks = callbacks || r.takesCallbacks;
  }
  if (callbacks) {
    std::vector<Ref<Renderer>>& guarded = lists.guarded;
    guarded.clear();
    for (uint32_t i : visible) guarded.emplace_back(s.records[i].renderer);
    for (const auto& renderer : guarded) {
      if (renderer && Records::TakesRenderCallbacks(s, *renderer))
        ForCallbacks(renderer->gameObject(), "OnWillRenderObject",
                     [](RenderCallbacks& c) { c.OnWillRenderObject(); });
    }
    if (self) {
      ForCallbacks(cameraObject, "OnPreRender", [](RenderCallbacks& c) { c.OnPreRender(); });
    }
    visible.clear();
    if (self) {  // a camera destroyed by a callback is not looked at again
      Records::CheckShared(s);
      for (const auto& renderer : guarded) {
        if (!renderer || renderer->slot_ == SIZE_MAX) continue;
        const auto slot = static_cast<uint32_t>(renderer->slot_);
        if (Records::Visible(s, s.records[slot], camera)) visible.push_back(slot);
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
  for (uint32_t index : visible) {
    Record& r = s.records[index];
    const uint64_t sorting = r.sorting;
    const Matrix4x4& world = World(s, r);
    uint64_t distanceKey = 0;
    if (r.transparent) {
      const float distance = -(view(2, 0) * world(0, 3) + view(2, 1) * world(1, 3) +
                               view(2, 2) * world(2, 3) + view(2, 3));
      distanceKey = ~Ordered(distance);  // farther first
    }
    for (uint32_t k = 0; k < r.drawCount; ++k) {
      const DrawingMaterial& m = r.drawing(k);
      draws.push_back({uint64_t{Ordered(m.queue)} << 32 | sorting,
                       m.queue > kLastOpaqueQueue ? distanceKey : 0,
                       r.order << 16 | (static_cast<uint64_t>(m.subMesh) & 0xFFFF), index, k});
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
      const Rank& r = s.ranks[d.record];
      const uint32_t rank = r.place;
      if (r.camera == &camera && r.walk == walk - 1 && rank < taken.size() && !taken[rank]) {
        seeded[rank] = d;
        taken[rank] = 1;
        d.record = UINT32_MAX;  // placed
        ++placed;
      }
    }
    if (placed > 0) {
      if (placed < seeded.size()) {
        size_t out = 0;
        for (size_t i = 0; i < seeded.size(); ++i) {
          if (taken[i]) seeded[out++] = seeded[i];
        }
        seeded.resize(out);
      }
      for (const Draw& d : draws) {
        if (d.record != UINT32_MAX) seeded.push_back(d);
      }
      draws.swap(seeded);
    }
  }
  SortDraws(draws);
  camera.lastDraws_ = draws.size();
  for (size_t i = 0; i < draws.size(); ++i) {
    Rank& r = s.ranks[draws[i].record];
    // A renderer of several draws keeps no place: its draws lie apart.
    const bool single = r.camera != &camera || r.walk != walk;
    r.camera = &camera;
    r.walk = walk;
    r.place = single ? static_cast<uint32_t>(i) : UINT32_MAX;
  }

  RenderTexture* target = camera.targetTexture();
  out.BeginCamera(camera, target);
  auto runBuffers = [&](CameraEvent event) {
    for (CommandBuffer* buffer : camera.GetCommandBuffers(event))
      out.Execute(*buffer, camera, event);
  };
  // The opaque queues sort before the transparent ones: one range each.
  const auto firstTransparent = std::partition_point(
      draws.begin(), draws.end(), [](const Draw& d) { return QueueOf(d) <= kLastOpaqueQueue; });
  // The world matrices were read as the draws were made; a transform that reports a change
  // since then is read again.
  const uint64_t worldChanges = s.worldChanges;
  auto drawRange = [&](bool transparent) {
    DrawItem item;
    item.camera = &camera;
    for (auto d = transparent ? firstTransparent : draws.begin(),
              end = transparent ? draws.end() : firstTransparent;
         d != end; ++d) {
      Record& r = s.records[d->record];
      const DrawingMaterial& m = r.drawing(d->material);
      item.renderer = r.renderer;
      item.material = m.material;
      item.mesh = r.mesh;
      item.subMesh = m.subMesh;
      item.renderQueue = m.queue;
      item.localToWorld = s.worldChanges == worldChanges ? r.world : World(s, r);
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
