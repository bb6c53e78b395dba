/*
 * Runs a particle effect: it keeps the clock, steps the emitters, has the layers draw and pools
 * the particle records. Each frame PerFramePass sets the time, clUpdate splits it into steps,
 * clUpdateStep ages the effect and updates the emitters in sorted order, and clRender draws the
 * layers. The state shared by these methods lives in run_: the cached emitter and layer lists, the
 * texture map, the followed transform and the pool. Initialize must have run before frames count,
 * and Play calls it when needed. The cached lists hold references that can turn null, so loops
 * test each entry before using it.
 */
#include "fx/particles/CLParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "fx/particles/CLEmitter.h"
#include "fx/particles/CLLayer.h"
#include "kvl/data/Format.h"

using engine::Vector3;

namespace {
// The limit applies to the squared length, so vectors closer than 0.00001 units count as equal and
// tiny drift triggers no update.
bool Differs(const Vector3& a, const Vector3& b) {
  return (a - b).sqrMagnitude() >= 1e-10f;
}
// An axis that was 0 has no meaningful ratio, so it yields 1 and leaves the scale on that axis
// unchanged instead of dividing by zero.
float Ratio(float now, float before) {
  return before != 0.0f ? now / before : 1.0f;
}
}  // namespace

CLParticleSystem::~CLParticleSystem() = default;

void CLParticleSystem::SetOwnedTextureAtlas(std::unique_ptr<engine::Texture2D> texture) {
  *ownedAtlas_ = std::move(texture);
  // atlas_ only points at the owned texture, so it is moved to the new one before the layers
  // refresh their materials. A null texture leaves atlas_ null.
  atlas_ = ownedAtlas_->get();
  for (const auto& layer : Layer()) {
    if (layer.get() != nullptr) layer->UpdateMaterial();
  }
}

// The camera found is stored in Camera, so the search runs again only when that reference is null.
// The result is still null when the scene has no camera at all.
engine::Camera* CLParticleSystem::ActiveCamera() {
  if (Camera.get() == nullptr) {
    if (engine::Camera* current = engine::Camera::current()) {
      Camera = current;
    } else {
      const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
      if (!cameras.empty()) Camera = cameras.front();
    }
  }
  return Camera.get();
}

// The list is built on first use and then kept until clReloadHierarchy drops it, which also ends
// the validity of references returned earlier. Emitters that compare equal have no guaranteed
// order, since std::sort is not stable.
const std::vector<engine::Ref<CLEmitter>>& CLParticleSystem::Emitter() {
  auto& cache = run_->emitters;
  if (!cache.has_value()) {
    std::vector<CLEmitter*> found = CLUtility::GetChildren<CLEmitter>(transform(), true, true);
    std::sort(found.begin(), found.end(),
              [](CLEmitter* a, CLEmitter* b) { return a->CompareTo(b) < 0; });
    cache.emplace();
    for (CLEmitter* emitter : found) cache->push_back(emitter);
  }
  return *cache;
}

const std::vector<engine::Ref<CLLayer>>& CLParticleSystem::Layer() {
  auto& cache = run_->layers;
  if (!cache.has_value()) {
    std::vector<CLLayer*> found = CLUtility::GetChildren<CLLayer>(transform(), false, true);
    std::sort(found.begin(), found.end(),
              [](CLLayer* a, CLLayer* b) { return a->CompareTo(b) < 0; });
    cache.emplace();
    for (CLLayer* layer : found) cache->push_back(layer);
  }
  return *cache;
}

// Reads the cache without building it, so the result is null until Layer() has run once, even if
// layers exist.
CLLayer* CLParticleSystem::DefaultLayer() const {
  const auto& cache = run_->layers;
  return cache.has_value() && !cache->empty() ? cache->front().get() : nullptr;
}

std::vector<std::string> CLParticleSystem::TextureGUIDs() {
  return TexturesOf(nullptr);
}

std::vector<std::string> CLParticleSystem::clLayerTextures(const CLLayer* layer) {
  return layer != nullptr ? TexturesOf(layer) : std::vector<std::string>{};
}

// Ids keep the order of their first appearance: emitters with a, b and then b, c give a, b, c. A
// null layer takes in the emitters of all layers.
std::vector<std::string> CLParticleSystem::TexturesOf(const CLLayer* layer) {
  std::vector<std::string> ids;
  std::vector<CLEmitter*> emitters;
  gameObject().GetComponentsInChildren(emitters, false);
  for (CLEmitter* emitter : emitters) {
    if (layer != nullptr && emitter->Layer.get() != layer) continue;
    for (const std::string& id : emitter->TextureGUIDs) {
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
  }
  return ids;
}

void CLParticleSystem::set_RenderMatrix(const engine::Matrix4x4& matrix) {
  run_->renderMatrix = matrix;
  for (const auto& emitter : Emitter()) {
    if (emitter.get() != nullptr) emitter->set_RenderMatrix(matrix);
  }
}

void CLParticleSystem::set_RelativeTransform(engine::Transform* target) {
  run_->relative = target;
  // Forcing takes the target's present scale as the baseline, so the effect jumps to the target's
  // position at once but is not rescaled until that scale changes.
  UpdateByRelativeTransform(true);
}

// ---- life cycle

void CLParticleSystem::Initialize() {
  if (run_->started) return;
  // Set before anything else, because Play below calls Initialize whenever this flag is off and
  // would recurse.
  run_->started = true;
  if (ActiveCamera() == nullptr)
    engine::Log::Warning("Cinderloom: ParticleSystem '" + name() + "' is missing a camera to use!");
  clReloadHierarchy();
  for (const auto& layer : Layer()) {
    if (layer.get() != nullptr) layer->UpdateMaterial();
  }
  clBuildDictionary(false);
  clCalculateRuntime();
  IsInitialized = true;
  if (AutoPlay) Play(false, true);
  PerFramePass();
}

void CLParticleSystem::OnEnable() {
  IsInitialized = false;
  if (Persistent && transform().parent() == nullptr) gameObject().DontDestroyOnLoad();
  clResetBuffers();
  run_->startTime = 0.0f;
  Playing = false;
}

void CLParticleSystem::Start() {
  Initialize();
}

void CLParticleSystem::LateUpdate() {
  if (!run_->started) return;
  PerFramePass();
}

// Halts only if the component itself is switched off; in other cases the play state is left as it
// was.
void CLParticleSystem::OnDisable() {
  if (!enabled()) Halt();
  IsInitialized = false;
}

void CLParticleSystem::PerFramePass() {
  // With UserTiming the caller must set GlobalTime, DeltaTime and DeltaTime2 before the pass, as
  // nothing here touches them.
  if (!UserTiming) {
    GlobalTime = engine::Time::time();
    DeltaTime = DeltaTime2 = engine::Time::deltaTime();
  }
  clUpdate();
  clRender();
}

// On a paused system this only resumes: clock, emitters and counters are not restarted. The first
// argument is ignored.
void CLParticleSystem::Play(bool, bool playEmitter) {
  if (!run_->started) Initialize();
  if (Paused) {
    Paused = false;
    return;
  }
  // Skipped when a running effect loops, so the time warp and the layers' begin call happen once
  // per start, not once per cycle.
  if (!Playing) {
    ParticlesRenderedMax = 0;
    run_->timeToWarp = TimeWarp;
    // Moves the clock back so the warp steps can bring it forward again: at time 10 with a
    // TimeWarp of 2, startTime becomes 8 and the effect is 2 seconds old once the clock is back at
    // 10.
    GlobalTime -= TimeWarp;
    for (const auto& layer : Layer()) {
      if (layer.get() != nullptr) layer->clOnBeginPlay();
    }
  }
  ParticlesRenderedMax = 0;
  run_->startTime = GlobalTime;
  // The warp loop in clUpdate counts down by this size, so a zero or negative step would never let
  // it end.
  TimeWarpStepSize = std::max(0.001f, TimeWarpStepSize);
  Stopping = false;
  Playing = true;
  run_->steps = 0;
  if (playEmitter) {
    // Walks a copy, so a rebuild of the cached list while an emitter starts cannot invalidate the
    // loop.
    const auto emitters = Emitter();
    for (const auto& emitter : emitters) {
      if (emitter.get() != nullptr && emitter->AutoPlay) emitter->Play(true);
    }
  }
  UpdateByRelativeTransform(false);
}

// Starts the system without its AutoPlay emitters and then plays just the named one. With an
// unknown name the system has been started all the same.
CLEmitter* CLParticleSystem::PlayEmitter(std::string_view name) {
  Play(false, false);
  CLEmitter* emitter = GetEmitter(name);
  if (emitter == nullptr) {
    engine::Log::Warning("PlayEmitter Fail : " + std::string(name));
    return nullptr;
  }
  emitter->Play(true);
  return emitter;
}

CLEmitter* CLParticleSystem::GetEmitter(std::string_view name) {
  for (const auto& emitter : Emitter()) {
    if (emitter.get() != nullptr && emitter->name() == name) return emitter.get();
  }
  return nullptr;
}

// Playing stays on, so living particles can finish; clUpdateStep turns it off once the effect is
// past its Duration and no particle is left.
void CLParticleSystem::Stop() {
  run_->relative = nullptr;
  Stopping = true;
  for (const auto& emitter : Emitter()) {
    if (emitter.get() != nullptr) emitter->Stop(true);
  }
}

void CLParticleSystem::Halt() {
  run_->relative = nullptr;
  Stop();
  Playing = false;
  for (const auto& emitter : Emitter()) {
    // Emitters halt before Clear, because clResetBuffers there reclaims only records that are no
    // longer marked live.
    if (emitter.get() != nullptr) emitter->Halt(true);
  }
  Clear();
  clRender();
}

void CLParticleSystem::Clear() {
  run_->startTime = 0.0f;
  Age = AgePercent = 0.0f;
  ParticleCount = 0;
  clResetBuffers();
  for (const auto& layer : Layer()) {
    if (layer.get() != nullptr) layer->clResetBuffers();
  }
}

void CLParticleSystem::Purge() {
  CLObject::Purge();
  clResetBuffers();
}

// ---- structure

CLEmitter* CLParticleSystem::AddEmitter(CLObject* parent) {
  if (parent == nullptr) parent = this;
  engine::GameObject& object = engine::GameObject::Create("New Emitter", &parent->transform());
  CLEmitter& emitter = object.AddComponent<CLEmitter>();
  emitter.SetParent(parent);
  emitter.clReloadHierarchy();
  object.transform().set_position(parent->transform().position());
  const auto& layers = Layer();
  if (layers.empty()) {
    // Without a layer the emitter draws nowhere until one is given.
    engine::Log::Warning("Cinderloom: ParticleSystem '" + name() +
                         "' has no layer for a new emitter");
  } else {
    emitter.Layer = layers.front();
  }
  return &emitter;
}

CLEmitter* CLParticleSystem::AddEmitter(CLEmitter* source, CLObject* parent) {
  if (source == nullptr) return nullptr;
  if (parent == nullptr) parent = this;
  engine::GameObject* copy = &engine::Instantiate(source->gameObject(), &parent->transform());
  CLEmitter* emitter = copy->GetComponent<CLEmitter>();
  if (emitter == nullptr) return nullptr;
  emitter->SetParent(parent);
  emitter->clReloadHierarchy();
  copy->transform().set_position(parent->transform().position());
  return emitter;
}

CLLayer* CLParticleSystem::AddLayer(std::unique_ptr<engine::Material> material) {
  engine::GameObject& object = engine::GameObject::Create("Layer", &transform());
  CLLayer& layer = object.AddComponent<CLLayer>();
  // The name has to be read here, since the material is moved into the layer further down.
  if (material != nullptr && material->shader() != nullptr)
    object.set_name(material->name().empty() ? material->shader()->name() : material->name());
  layer.SetParent(this);
  layer.SetAuthoredMaterial(std::move(material));
  layer.clReloadHierarchy();
  Layer();
  run_->layers->push_back(&layer);
  std::sort(run_->layers->begin(), run_->layers->end(),
            [](const engine::Ref<CLLayer>& a, const engine::Ref<CLLayer>& b) {
              return a->CompareTo(b.get()) < 0;
            });
  return &layer;
}

// Compares by address, so an equal but separate material is not found. With several matches the
// first in layer order wins.
CLLayer* CLParticleSystem::FindLayer(const engine::Material* material) {
  for (const auto& layer : Layer()) {
    if (layer.get() != nullptr && layer->Material() == material) return layer.get();
  }
  return nullptr;
}

CLLayer* CLParticleSystem::FindLayer(std::string_view shaderName) {
  for (const auto& layer : Layer()) {
    if (layer.get() == nullptr) continue;
    engine::Material* material = layer->Material();
    if (material != nullptr && material->shader() != nullptr &&
        material->shader()->name() == shaderName)
      return layer.get();
  }
  return nullptr;
}

void CLParticleSystem::clReloadHierarchy() {
  CLObject::clReloadHierarchy();
  run_->emitters.reset();
  run_->layers.reset();
  Emitter();
  Layer();
}

// ---- textures

const CLUVData* CLParticleSystem::GetTextureUV(std::string_view textureId) {
  auto it = textureId.empty() ? run_->uvMap.end() : run_->uvMap.find(textureId);
  if (it == run_->uvMap.end()) {
    engine::Log::Warning(KVL::Format("Can't find info for {0}", std::string(textureId)));
    return nullptr;
  }
  return &it->second;
}

// A filled map is kept unless reload is set, but the emitters are initialised again either way.
// Keys without a matching value get a default CLUVData.
void CLParticleSystem::clBuildDictionary(bool reload) {
  auto& map = run_->uvMap;
  if (map.empty() || reload) {
    map.clear();
    for (size_t i = 0; i < TextureMapKeys.size(); ++i)
      map.emplace(TextureMapKeys[i],
                  i < TextureMapValues.size() ? TextureMapValues[i] : CLUVData{});
  }
  for (const auto& emitter : Emitter()) {
    if (emitter.get() != nullptr) emitter->clInitializeTextures();
  }
}

void CLParticleSystem::clCalculateRuntime() {
  std::vector<CLEmitter*> emitters;
  gameObject().GetComponentsInChildren(emitters, false);
  float longest = 0.0f;
  for (CLEmitter* emitter : emitters) {
    float run = emitter->Delay + emitter->Duration;
    // A trail runs on top of its controlling emitter's time: delay 0.5 and duration 2 under an
    // emitter of 1 and 4 give 7.5. Only that one parent is added, not a longer chain.
    if (emitter->IsTrail) {
      if (auto* parent = dynamic_cast<CLEmitter*>(emitter->ControllingParent()))
        run += parent->Delay + parent->Duration;
    }
    longest = std::max(longest, run);
  }
  // Duration can only grow here; a longer value set beforehand stays.
  Duration = std::max(Duration, longest);
}

// ---- following

void CLParticleSystem::UpdateByRelativeTransform(bool force) {
  Run& r = *run_;
  engine::Transform* target = r.relative.get();
  if (target == nullptr) return;
  const Vector3 p = target->position();
  const Vector3 s = target->lossyScale();
  if (force) r.cachedScale = s;
  bool scaleChanged = false;
  if (Differs(r.cachedScale, s)) {
    // The change is applied as a factor on the particle scale: a target going from (1, 1) to (2,
    // 3) turns (1, 1, 1) into (2, 3, 3), as z copies y.
    const float rx = Ratio(s.x, r.cachedScale.x), ry = Ratio(s.y, r.cachedScale.y);
    r.cachedScale = s;
    r.particleScale.x *= rx;
    r.particleScale.y *= ry;
    r.particleScale.z = r.particleScale.y;
    set_RenderMatrix(engine::Matrix4x4::Scale(r.particleScale));
    scaleChanged = true;
  }
  if (force || scaleChanged || Differs(r.cachedPosition, p)) {
    r.cachedPosition = p;
    // Follows in x and y only; the system keeps its own depth.
    transform().set_position(Vector3(p.x, p.y, transform().position().z));
  }
}

// ---- the clock

void CLParticleSystem::clUpdate() {
  if (!Playing || Paused) return;
  Run& r = *run_;
  // Catches up the whole warp within one frame. With 1 second left and steps of 0.4 it runs three
  // steps, and the clock advances by 0.4, 0.4 and 0.2, so it never overshoots the time Play
  // started from.
  if (r.timeToWarp > 0.0f) {
    DeltaTime = DeltaTime2 = TimeWarpStepSize;
    do {
      clUpdateStep(false);
      GlobalTime += std::min(TimeWarpStepSize, r.timeToWarp);
      r.timeToWarp -= TimeWarpStepSize;
    } while (r.timeToWarp >= 0.0f);
    r.timeToWarp = 0.0f;
    if (PauseAfterTimeWarp) Paused = true;
    return;
  }
  if (DeltaTime > min_tick) {
    // The number of sub-steps comes from the frame length, not from a float clock compared with
    // itself: far into a session GlobalTime + min_tick can round back to GlobalTime.
    const float end = GlobalTime;
    const float frame = DeltaTime;
    const int whole = static_cast<int>(std::floor(frame / min_tick));
    int substeps = whole;
    // When the ticks fill the frame exactly, one is held back for the final step, the only one
    // that may render. Were min_tick 0.25, a frame of 1 would give three sub-steps and a remainder
    // of 0.25, a frame of 0.6 two and 0.1.
    if (static_cast<float>(whole) * min_tick >= frame) substeps = whole - 1;
    DeltaTime2 = min_tick;
    float remainder = frame;
    for (int i = 0; i < substeps; ++i) {
      // Each time is computed from the frame's end instead of summed up, so rounding does not
      // accumulate. A 0.6 frame ending at 10 with ticks of 0.25 steps at 9.65, 9.9 and 10.
      GlobalTime = end - frame + min_tick * static_cast<float>(i + 1);
      clUpdateStep(false);
      remainder -= min_tick;
    }
    GlobalTime = end;
    DeltaTime2 = remainder;
  }
  clUpdateStep(true);
}

void CLParticleSystem::clUpdateStep(bool render) {
  Run& r = *run_;
  ++r.steps;
  Age = GlobalTime - r.startTime;
  if (Infinite) {
    // A fixed middle value keeps an infinite effect from ever reaching the end test below.
    AgePercent = 0.5f;
  } else {
    // With no Duration the effect is over as soon as any time has passed, while a step at age 0
    // still counts as its start.
    AgePercent = Duration > 0.0f ? Age / Duration : (Age > 0.0f ? 2.0f : 0.0f);
    if (AgePercent > 1.0f) {
      if (SingleShot || Stopping) {
        // ParticleCount still holds the previous step's total here, which is why it is zeroed only
        // after this test.
        Playing = ParticleCount > 0;
        if (!Playing) r.relative = nullptr;
      } else {
        Play(false, true);
        if (!Playing) r.relative = nullptr;
      }
    }
  }
  UpdateByRelativeTransform(false);
  ParticleCount = 0;
  if (Muted) return;
  // Borrows the vector to reuse its memory and steps over a snapshot, so emitters may change the
  // cached list meanwhile. A nested call would find an empty vector and not disturb this one.
  std::vector<engine::Ref<CLEmitter>> emitters = std::move(r.stepEmitters);
  emitters.assign(Emitter().begin(), Emitter().end());
  try {
    for (const auto& emitter : emitters) {
      // An invisible effect is still simulated and counted; only the render flag is withheld.
      if (CLEmitter* e = emitter.get())
        ParticleCount += e->clUpdateParticles(DeltaTime, DeltaTime2, render && !Invisible);
    }
  } catch (const std::exception& error) {
    // The emitters after the one that threw miss this step, and ParticleCount keeps the sum
    // reached so far.
    engine::Log::Warning(error.what());
  }
  emitters.clear();
  run_->stepEmitters = std::move(emitters);
}

void CLParticleSystem::clRender() {
  ParticlesRendered = 0;
  for (const auto& layer : Layer()) {
    if (CLLayer* l = layer.get()) {
      l->clRender();
      ParticlesRendered += l->ParticlesRendered;
    }
  }
  // Holds the peak since the last full Play, which sets it back to 0.
  ParticlesRenderedMax = std::max(ParticlesRenderedMax, ParticlesRendered);
}

// ---- the pool

CLParticle* CLParticleSystem::NewParticle() {
  Run& r = *run_;
  if (!r.spare.empty()) {
    CLParticle* particle = r.spare.back();
    r.spare.pop_back();
    particle->Reset();
    return particle;
  }
  // The idle and spare lists keep raw pointers to these records, so the store must not move
  // existing elements when it grows.
  r.store.emplace_back();
  return &r.store.back();
}

void CLParticleSystem::clResetBuffers() {
  Run& r = *run_;
  ParticleCount = 0;
  ParticlesRendered = 0;
  // Records still handed out stay with their emitters; every other record becomes spare, and the
  // pool is refilled from the spares first, so replays do not grow the store.
  r.idle.clear();
  // Both lists are emptied before the scan, so no record can end up in the pool twice.
  r.idleHead = 0;
  r.spare.clear();
  for (CLParticle& particle : r.store) {
    if (!particle.clLive) r.spare.push_back(&particle);
  }
  clAddIdleParticles(ParticleThreshold);
}

void CLParticleSystem::clAddIdleParticles(int count) {
  for (int i = 0; i < count; ++i) run_->idle.push_back(NewParticle());
}

// clLive is not set here: a record handed out but not marked live would be taken back by the next
// clResetBuffers.
CLParticle* CLParticleSystem::clGetParticle() {
  Run& r = *run_;
  if (r.idleHead >= r.idle.size()) {
    r.idle.clear();
    r.idleHead = 0;
    // One block is made per refill: a ParticleBlocksize of 100 puts 99 records in the pool and
    // returns the last one directly. A size of 0 or less still yields one record.
    clAddIdleParticles(std::max(0, ParticleBlocksize - 1));
    CLParticle* particle = NewParticle();
    particle->Reset();
    return particle;
  }
  // The pool hands out its oldest record; taken entries are dropped from the front in batches.
  CLParticle* particle = r.idle[r.idleHead++];
  if (r.idleHead == r.idle.size()) {
    r.idle.clear();
    // An erase moves no more entries than were taken since the last one, which keeps the cost per
    // particle small. From 1000 entries, 500 are dropped at head 500, then 256 of the remaining
    // 500 at head 256.
    r.idleHead = 0;
  } else if (r.idleHead >= 256 && r.idleHead * 2 >= r.idle.size()) {
    r.idle.erase(r.idle.begin(), r.idle.begin() + static_cast<std::ptrdiff_t>(r.idleHead));
    r.idleHead = 0;
  }
  // Records come back through clIdleParticle with their old values, so they are cleaned on the way
  // out; this also lifts clKilled.
  particle->Reset();
  return particle;
}

// Appends without checking for duplicates, so a record must be returned once per launch; otherwise
// two launches would share it.
void CLParticleSystem::clIdleParticle(CLParticle& particle) {
  run_->idle.push_back(&particle);
}

void CLParticleSystem::clIdleParticle(const std::vector<CLParticle*>& particles) {
  for (CLParticle* particle : particles) clIdleParticle(*particle);
}
