/*
 * Runs one particle emitter: it launches particles, ages and moves them, hands their quads to the
 * layer, and gives dead ones back to the particle system's pool. Play arms a cycle, and
 * clUpdateParticles then drives everything: child emitters first, then the emission clock, then
 * each live particle, and finally Recycle. Emitters form a tree whose child list, controlling
 * parent and trail flag are cached in the shared state, so structural changes must refresh those
 * caches. Trail emitters launch from their parent emitter's particles, which the parent announces
 * at birth and withdraws at death.
 */
#include "fx/particles/CLEmitter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "fx/particles/CLEmitterType.h"
#include "fx/particles/CLLayer.h"
#include "fx/particles/CLParameter.h"
#include "fx/particles/CLParticle.h"
#include "fx/particles/CLParticleSystem.h"
#include "kvl/data/AsciiText.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {
// Stands in for a zero duration in divisions. An age of 0 then gives 0 rather than NaN, and a
// positive age gives a value far above 1, so a zero-length cycle still gets its first instant and
// then ends.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// Compares squared lengths, so vectors count as different from a distance of about 1e-5 on;
// smaller jitter does not make a followed target trigger a move.
bool Differs(const Vector3& a, const Vector3& b) {
  return (a - b).sqrMagnitude() >= 1e-10f;
}

using KVL::Ascii::Lower;

// A scale ratio; an axis whose old scale is zero keeps its value (a scale-in from 0 rescales
// from the first non-zero size on).
float Ratio(float now, float before) {
  return before != 0.0f ? now / before : 1.0f;
}
// A zero divisor leaves the value as it is, so an emitter scaled to 0 on an axis gets a finite
// position.
float SafeDivide(float value, float by) {
  return by != 0.0f ? value / by : value;
}
}  // namespace

// ---- links

const std::vector<engine::Ref<CLEmitter>>& CLEmitter::Emitter() {
  // Built on first use and kept until clReloadHierarchy resets it. The returned reference points
  // into the state, so a loop that can raise events should walk a copy, as clUpdateParticles does.
  auto& children = st_->children;
  if (!children.has_value()) {
    children.emplace();
    std::vector<CLEmitter*> found = CLUtility::GetChildren<CLEmitter>(transform(), true, true);
    std::sort(found.begin(), found.end(),
              [](CLEmitter* a, CLEmitter* b) { return a->CompareTo(b) < 0; });
    for (CLEmitter* child : found) children->push_back(child);
  }
  return *children;
}

// Finds the nearest ancestor that is an emitter or, failing that on the same object, a particle
// system. A hit is cached until the hierarchy changes; a miss is not, so a detached emitter
// searches again on the next call.
CLObject* CLEmitter::ControllingParent() {
  if (CLObject* cached = st_->controllingParent.get()) return cached;
  for (engine::Transform* at = transform().parent(); at != nullptr; at = at->parent()) {
    if (CLEmitter* emitter = at->gameObject().GetComponent<CLEmitter>()) {
      st_->controllingParent = emitter;
      return emitter;
    }
    if (CLParticleSystem* system = at->gameObject().GetComponent<CLParticleSystem>()) {
      st_->controllingParent = system;
      return system;
    }
  }
  return nullptr;
}

// True when a trail emitter sits anywhere below this one. The answer is cached, and it decides
// which clock the particles run on, so attaching or detaching a child resets it on the parent
// emitter.
bool CLEmitter::IsContainTrail() {
  if (st_->containTrail.has_value()) return *st_->containTrail;
  bool contains = false;
  for (const auto& child : Emitter()) {
    if (child.get() != nullptr && (child->IsTrail || child->IsContainTrail())) contains = true;
  }
  st_->containTrail = contains;
  return contains;
}

float CLEmitter::DeltaTime() {
  CLParticleSystem* system = ParticleSystem();
  if (system == nullptr) return 0.0f;
  // Must make the same choice as the step length in clUpdateParticles, so that code asking for the
  // delta sees the time its particles really advance by.
  return IsContainTrail() ? system->DeltaTime2 : system->DeltaTime;
}

void CLEmitter::set_ColorDarkness(float darkness) {
  st_->darkness = darkness;
  for (const auto& child : Emitter()) {
    if (child.get() != nullptr) child->set_ColorDarkness(darkness);
  }
}

// Marks this emitter as the one that owns the darkening: when it stops playing, the update step
// sets the darkness of its whole subtree back to 0.
void CLEmitter::SetRootColorDarkness(float darkness) {
  st_->colorRoot = true;
  set_ColorDarkness(darkness);
}

void CLEmitter::set_RenderMatrix(const Matrix4x4& matrix) {
  st_->renderMatrix = matrix;
  for (const auto& child : Emitter()) {
    if (child.get() != nullptr) child->set_RenderMatrix(matrix);
  }
}

// Starts following the target. The forced update takes the target's present scale as the baseline,
// so only later scale changes resize the effect, and it moves the emitter at once. With a null
// target nothing moves.
void CLEmitter::set_RelativeTransform(engine::Transform* target) {
  st_->relative = target;
  st_->isRoot = true;
  UpdateByRelativeTransform(true);
}

// ---- play state

void CLEmitter::Play(bool includeChildren) {
  State& s = *st_;
  s.deaths.fill(0);
  if (Muted) return;
  // Names registered for per-particle data survive a restart while playing, as AutoRepeat does,
  // because particles from the previous cycle are still alive and use those slots.
  if (!s.playing) s.userData.clear();
  if (auto* animation = gameObject().GetComponent<engine::Animation>())
    animation->Play(engine::PlayMode::StopAll);
  if (CLEmitterType* shape = s.shape.get()) shape->OnPlay();
  s.playing = true;
  s.stopping = false;
  s.used = true;
  CLParticleSystem* system = ParticleSystem();
  const float now = system != nullptr ? system->GlobalTime : 0.0f;
  // A trail ignores Delay here because its delay counts from the birth of each parent particle;
  // CycleLength adds it instead.
  s.startTime = now + (IsTrail ? 0.0f : Delay);
  // Left false even without a delay: the update step raises it once the age reaches 0 or more.
  s.emitting = false;
  if (includeChildren) {
    for (const auto& child : Emitter()) {
      if (child.get() != nullptr) child->Play(true);
    }
  }
  // Primes the launch counter, which releases one particle per whole unit. InstantLaunch 20 gives
  // a burst of 20 in the first emitting step. A slow rate of 0.25 per second starts at 0.75, so
  // the first particle comes after 1 second instead of 4; rates of 1 or more start at 0.
  const float r0 = InitialRate();
  if (InstantLaunch >= 1) {
    s.toLaunch = static_cast<float>(InstantLaunch);
  } else if (r0 > 0.0f && s.toLaunch == 0.0f) {
    s.toLaunch = std::max(0.0f, 1.0f - r0);
  }
  for (const auto& parameter : s.parameters) {
    if (parameter.get() != nullptr) parameter->OnPlay();
  }
  if (EmitterEventCallback.has_value()) EmitterEventCallback->Play(*this, now);
  if (s.isRoot) UpdateByRelativeTransform(false);
}

// Ends launching but lets live particles finish. The emitter stays in the playing state until its
// cycle is over and no particle is left, since particles are only advanced while it plays.
void CLEmitter::Stop(bool includeChildren) {
  State& s = *st_;
  s.emitting = false;
  s.stopping = true;
  s.userData.clear();
  s.toLaunch = 0.0f;
  DropFollow();
  if (includeChildren) {
    for (const auto& child : Emitter()) {
      if (child.get() != nullptr) child->Stop(true);
    }
  }
}

// Stops at once, dropping live particles. Children always receive Stop, but their own particles
// are removed only with includeChildren.
void CLEmitter::Halt(bool includeChildren) {
  Stop(true);
  Clear();
  st_->playing = false;
  st_->used = false;
  DropFollow();
  if (includeChildren) {
    for (const auto& child : Emitter()) {
      if (child.get() != nullptr) child->Halt(true);
    }
  }
}

void CLEmitter::Clear() {
  State& s = *st_;
  // Death events for what is still alive; a handler may kill again, which changes nothing now.
  const std::vector<CLParticle*> live = s.particles;
  for (CLParticle* particle : live) {
    if (!particle->clKilled) OnParticleDeath(*particle, CLDeathReason::User);
  }
  CLParticleSystem* system = ParticleSystem();
  // Killed particles waiting in the exhausted list are still in this list too, so returning this
  // list alone gives each record back once. The exhausted list must then be emptied, or Recycle
  // would return them again.
  for (CLParticle* particle : s.particles) {
    particle->clLive = false;
    if (system != nullptr) system->clIdleParticle(*particle);
  }
  s.particles.clear();
  s.exhausted.clear();
  // Trail entries name particles that are gone now: drop them from the child trails.
  for (const auto& child : Emitter()) {
    if (child.get() == nullptr || !child->IsTrail) continue;
    for (CLParticle* particle : live) child->RemoveTrailInfo(*particle);
  }
}

// ---- launching and killing

float CLEmitter::LaunchRateAt(float t) const {
  // For an animated rate, t is the position in the cycle from 0 to 1, not seconds.
  return LaunchRateAnimated ? LaunchRateCurve.Evaluate(t) : LaunchRate + LaunchRate * LaunchRandom;
}

float CLEmitter::InitialRate() const {
  return LaunchRateAnimated ? LaunchRateCurve.Evaluate(0.0f) : LaunchRate;
}

// A trail has to outlast its parent's last particle. With a parent Delay of 1 and Duration of 5,
// and its own Delay of 0.5 and Duration of 2, a parent born at 6 is trailed until 8.5, so the
// cycle is 8.5. The result is never zero, as callers divide by it.
float CLEmitter::CycleLength() {
  float d = Duration;
  if (IsTrail) {
    if (auto* parent = dynamic_cast<CLEmitter*>(ControllingParent()))
      d = parent->Delay + parent->Duration + Delay + Duration;
  }
  return d != 0.0f ? d : kEpsilon;
}

// Takes a record from the system's pool and returns null when there is no system. Parent and
// clLive must be set before any hook runs, since KillParticle ignores a particle that lacks them.
CLParticle* CLEmitter::LaunchParticle() {
  CLParticleSystem* system = ParticleSystem();
  if (system == nullptr) return nullptr;
  State& s = *st_;
  CLParticle* particle = system->clGetParticle();
  particle->Parent = this;
  particle->clLive = true;
  particle->BirthTime = system->GlobalTime;
  CLEmitterType* shape = s.shape.get();
  const Vector3 local = shape != nullptr ? shape->GetPosition(*particle) : Vector3::zero;
  // Particle positions are kept in the particle system's space, not the emitter's: the shape's
  // local point goes to world space and from there into the system. Moving the emitter therefore
  // leaves live particles behind unless they are carried along explicitly.
  particle->Position = system->transform().InverseTransformPoint(transform().TransformPoint(local));
  particle->Heading = shape != nullptr ? shape->GetHeading(*particle) : Vector3::zero;
  particle->Age = 0.0f;
  particle->AgePercent = 0.0f;
  particle->Lifetime = Duration;
  if (!s.userData.empty()) {
    // Sized from the names registered so far, so a name registered after this launch has no slot
    // in this particle.
    particle->UserData.resize(s.userData.size());
    particle->HasUserDataArray = true;
  }
  s.particles.push_back(particle);
  for (const auto& parameter : s.parameters) {
    CLParameter* p = parameter.get();
    if (p != nullptr && !p->Muted) p->OnBirth(*particle);
  }
  OnParticleBirth(*particle);
  if (IsContainTrail()) {
    for (const auto& child : Emitter()) {
      if (child.get() != nullptr && child->IsTrail) child->AddTrailInfo(*particle);
    }
  }
  return particle;
}

void CLEmitter::LaunchParticle(int count) {
  for (int i = 0; i < count; ++i) LaunchParticle();
}

// One trail emitter serves all parent particles, so it has to be moved to the right parent before
// each launch made on that parent's behalf.
void CLEmitter::MoveTrailTo(CLEmitter& trail, CLParticle& parent) {
  CLParticleSystem* system = ParticleSystem();
  const Vector3 world =
      system != nullptr ? system->transform().TransformPoint(parent.Position) : parent.Position;
  trail.transform().set_position(world);
  if (CLEmitterType* shape = trail.EmitterType()) {
    if (shape->Heading == CLEmitterTypeHeading::TrailOrientation) {
      // Converts degrees to radians. An orientation of 0 heads along +y and 90 along +x, the same
      // clockwise turn the upright drawing modes use.
      const float theta = parent.Orientation.x * 0.017453292f;
      shape->FixedHeading = Vector3(std::sin(theta), std::cos(theta), 0);
    } else if (shape->Heading == CLEmitterTypeHeading::TrailVelocity) {
      shape->FixedHeading = parent.Velocity;
    }
  }
}

void CLEmitter::KillParticle(CLParticle& particle, CLDeathReason reason) {
  // A particle dies once: a second kill before its recycling (a handler, Die on a dying one)
  // would give the record back to the pool twice.
  if (particle.clKilled || !particle.clLive || particle.Parent != this) return;
  particle.clKilled = true;
  CLParticleSystem* system = ParticleSystem();
  const float now = system != nullptr ? system->GlobalTime : 0.0f;
  for (const auto& childRef : Emitter()) {
    CLEmitter* child = childRef.get();
    if (child == nullptr || !child->IsTrail) continue;
    // The parent died before this trail's delay had passed, so its burst is released now. Born at
    // 10 with a trail Delay of 2, a death at 11 launches InstantLaunch particles at that spot; a
    // death at 13 launches none, as the trail had already begun.
    if (now < particle.BirthTime + child->Delay) {
      MoveTrailTo(*child, particle);
      child->LaunchParticle(child->InstantLaunch);
    }
    child->RemoveTrailInfo(particle);
  }
  // The record stays in the particle list, only marked, until Recycle; erasing it here would shift
  // the indices of the update loop that may be calling.
  st_->exhausted.push_back(&particle);
  st_->deaths[static_cast<int>(reason)] += 1;
  // Raised last, when the kill is fully recorded, so a handler that kills the same particle again
  // is turned away by the check at the top.
  OnParticleDeath(particle, reason);
}

// Gives each parent particle its own launch counter, so parents born at different times are
// trailed independently. Adding a parent that is already present restarts its counter.
void CLEmitter::AddTrailInfo(CLParticle& parent) {
  const float r0 = InitialRate();
  TrailInfo info;
  if (InstantLaunch >= 1) {
    info.mToLaunch = static_cast<float>(InstantLaunch);
  } else if (r0 > 0.0f && st_->toLaunch == 0.0f) {
    info.mToLaunch = std::max(0.0f, 1.0f - r0);
  }
  st_->trails[&parent] = info;
}

void CLEmitter::RemoveTrailInfo(CLParticle& parent) {
  st_->trails.erase(&parent);
}

// ---- the update step

int CLEmitter::clUpdateParticles(float delta, float delta2, bool render) {
  State& s = *st_;
  CLLayer* layer = Layer.get();
  CLParticleSystem* system = ParticleSystem();
  if (layer == nullptr || layer->Material() == nullptr || Muted || system == nullptr ||
      system->ActiveCamera() == nullptr)
    return 0;
  // Over a copy: an event raised in a child's step may rebuild the child list.
  int n = 0;
  // The vector is borrowed from the state and put back empty afterwards, which reuses its storage
  // between steps.
  std::vector<engine::Ref<CLEmitter>> children = std::move(s.stepChildren);
  children.assign(Emitter().begin(), Emitter().end());
  for (const auto& child : children) {
    if (child.get() != nullptr) n += child->clUpdateParticles(delta, delta2, render);
  }
  children.clear();
  st_->stepChildren = std::move(children);
  const bool trails = IsContainTrail();
  // An emitter with trails moves in every call by delta2, so its trails follow a smooth path; any
  // other moves only in rendering calls, by delta. If a 0.04 frame comes as four calls of 0.01
  // with one rendering, both advance 0.04.
  const float te = trails ? delta2 : delta;
  // Timed callbacks run on the step clock: every step advances them by its own length, so that a
  // frame cut into sub-steps does not advance them by the whole frame per sub-step.
  if (EmitterEventCallback.has_value()) EmitterEventCallback->DoUpdate(delta2);
  if (!s.playing) return n + ParticleCount();
  if (s.isRoot) UpdateByRelativeTransform(false);

  const float now = system->GlobalTime;
  // Negative while the start delay runs, which holds back launching below. Started at 10 with a
  // Duration of 4, the emitter is at 0.5 when the clock shows 12.
  s.age = now - s.startTime;
  s.agePercent = s.age / CycleLength();
  if (s.agePercent > 1.0f) {
    if (s.emitting) OnEmitterStopsEmitting();
    s.emitting = false;
    bool stopped = false;
    if (AutoRepeat && !s.stopping) {
      // Starts the next cycle without clearing, so particles of the finished cycle live on into
      // it.
      Play(true);
      stopped = !s.playing;
    } else {
      // Past the end of the cycle the emitter keeps playing until its last particle is gone; this
      // is checked again in every step.
      s.playing = ParticleCount() > 0;
      stopped = !s.playing;
    }
    if (stopped) {
      OnEmitterStopsPlaying();
      s.used = false;
      DropFollow();
      if (s.colorRoot) set_ColorDarkness(0.0f);
    }
  } else {
    bool launch = s.emitting;
    if (!launch && s.agePercent >= 0.0f && !s.stopping) {
      s.emitting = true;
      launch = true;
    }
    if (launch) {
      if (!IsTrail) {
        s.agePercent = std::clamp(s.agePercent, 0.0f, 1.0f);
        // The fraction is carried over between steps. A rate of 6 with steps of 0.25 adds 1.5: one
        // particle now with 0.5 left, then two in the next step.
        s.toLaunch += LaunchRateAt(s.agePercent) * delta2;
        while (s.toLaunch >= 1.0f) {
          LaunchParticle();
          s.toLaunch -= 1.0f;
        }
      } else {
        // Launches may kill parents (a handler), which edits the map: walk a snapshot of keys.
        std::vector<CLParticle*> parents;
        parents.reserve(s.trails.size());
        for (const auto& entry : s.trails) parents.push_back(entry.first);
        for (CLParticle* parent : parents) {
          auto it = s.trails.find(parent);
          if (it == s.trails.end()) continue;
          if (now < parent->BirthTime + Delay) continue;
          const float t = std::clamp(
              (now - (parent->BirthTime + Delay)) / std::max(Duration, kEpsilon), 0.0f, 1.0f);
          // This parent has been trailed for the full Duration; its entry stays in the map until
          // the parent dies.
          if (t >= 1.0f) continue;
          it->second.mToLaunch += LaunchRateAt(t) * delta2;
          if (auto* owner = dynamic_cast<CLEmitter*>(ControllingParent()))
            owner->MoveTrailTo(*this, *parent);
          while (true) {
            // Looked up again on every pass because a launch can raise events that erase this
            // entry, which would leave the old iterator dangling. The unit is subtracted before
            // launching for the same reason.
            it = s.trails.find(parent);
            if (it == s.trails.end() || it->second.mToLaunch < 1.0f) break;
            it->second.mToLaunch -= 1.0f;
            LaunchParticle();
          }
        }
      }
    }
  }

  if (trails || render) {
    const bool draw = render && !Invisible;
    // Goes by index and rereads the size, because handlers may launch particles and so grow the
    // list during the walk. Particles launched earlier in this step are advanced by the whole step
    // as well.
    for (size_t i = 0; i < s.particles.size(); ++i) {
      CLParticle& p = *s.particles[i];
      if (p.clKilled) continue;
      p.Age += te;
      // With a zero lifetime a particle survives at age 0 and gets 2 from the first positive age
      // on, which is past the limit and kills it without dividing by zero.
      p.AgePercent = p.Lifetime != 0.0f ? p.Age / p.Lifetime : (p.Age > 0.0f ? 2.0f : 0.0f);
      if (p.AgePercent > 1.0f) {
        KillParticle(p, CLDeathReason::Age);
        continue;
      }
      if (p.Age > 0.0f) {
        // Force is collected afresh in each step; without this reset the contributions of earlier
        // steps would pile up.
        p.Force = Vector3::zero;
        bool alive = true;
        for (const auto& parameterRef : s.animated) {
          CLParameter* parameter = parameterRef.get();
          if (parameter == nullptr || parameter->Muted) continue;
          if (!parameter->OnLifetime(p)) {
            KillParticle(p, parameter->DeathReason);
            alive = false;
            break;
          }
          if (p.clKilled) {  // a handler or the parameter killed it
            alive = false;
            break;
          }
        }
        if (!alive) continue;
      }
      // Mass is held at 1 or more, which also keeps the division below valid.
      const float m = std::max(1.0f, p.Mass);
      p.Mass = m;
      // Multiplying by the mass cancels the later division, so Acceleration acts alike on light
      // and heavy particles while Force does not. With mass 2, Acceleration 3, Force 4 and a step
      // of 0.5, the heading part adds 1.5 and the force adds 1. The friction factor is clamped at
      // 0, so strong friction stops a particle rather than reversing it.
      const float a = m * p.Acceleration;
      p.Velocity = (p.Velocity + (p.Heading * a + p.Force) * te / m) *
                   std::clamp(1.0f - te * p.Friction, 0.0f, 1.0f);
      const Vector3 old = p.Position;
      p.Position = old + p.Velocity * te;
      // This is the distance covered in this step, not a speed per second.
      p.AbsVelocity = p.Position - old;
      if (draw) RenderParticle(p);
    }
    Recycle();
  }
  return n + ParticleCount();
}

// Gives killed particles back to the pool once the update loop is done. They leave the list first,
// while clKilled still marks them, so the emitter holds no pointer to a record that may be handed
// out again.
void CLEmitter::Recycle() {
  State& s = *st_;
  if (s.exhausted.empty()) return;
  CLParticleSystem* system = ParticleSystem();
  std::erase_if(s.particles, [](CLParticle* p) { return p->clKilled; });
  for (CLParticle* particle : s.exhausted) {
    particle->clLive = false;
    if (system != nullptr) system->clIdleParticle(*particle);
  }
  s.exhausted.clear();
}

// ---- drawing one particle

void CLEmitter::clInitializeQuad() {
  // Corners span -1 to 1, so a scale acts as half the size, and their order must match the texture
  // corners set in RenderParticle. It has to run again if mBillboard changes, because drawing
  // picks its matrix by mode but reads these stored corners.
  auto& q = st_->quad;
  switch (mBillboard) {
    case CLBillboard::Billboard:
    case CLBillboard::Vertical2D:
    case CLBillboard::Vertical3D:
      q = {Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0)};
      break;
    case CLBillboard::Horizontal2D:
      q = {Vector3(-1, 0, -1), Vector3(-1, 0, 1), Vector3(1, 0, 1), Vector3(1, 0, -1)};
      break;
  }
}

void CLEmitter::RenderParticle(CLParticle& p) {
  State& s = *st_;
  const int frames = static_cast<int>(s.framesUV.size());
  if (frames == 0) return;
  // The index is corrected in the particle itself: with 4 frames, 7 becomes 3 and -1 becomes 0.
  p.ImageFrameIndex = std::clamp(p.ImageFrameIndex, 0, frames - 1);
  const std::optional<CLUVData>& frame = s.framesUV[p.ImageFrameIndex];
  if (!frame.has_value()) {
    // A frame without an atlas entry is not drawn (the system warned when it resolved the id).
    if (!s.warnedFrame) {
      s.warnedFrame = true;
      engine::Log::Warning("Cinderloom: Emitter '" + name() + "' has no atlas entry for frame " +
                           std::to_string(p.ImageFrameIndex));
    }
    return;
  }
  const CLUVData& uv = *frame;
  const float dx = uv.offset.x - ImagePivot.x, dy = uv.offset.y - ImagePivot.y;
  // Applied to the corners first, so that the rotation and scale that follow turn around the pivot
  // point and not around the middle of the image.
  Matrix4x4 pivot;
  if (mBillboard == CLBillboard::Horizontal2D) {
    pivot = Matrix4x4::TRS(Vector3(dx, 0, dy), Quaternion::identity,
                           Vector3(uv.scale.x, 1, uv.scale.y));
  } else {
    pivot = Matrix4x4::TRS(Vector3(dx, dy, 0), Quaternion::identity,
                           Vector3(uv.scale.x, uv.scale.y, 1));
  }
  const Vector3 size = Vector3::Scale(p.Scale, transform().lossyScale());
  Matrix4x4 m;
  switch (mBillboard) {
    case CLBillboard::Billboard: {
      CLParticleSystem* system = ParticleSystem();
      engine::Camera* camera = system != nullptr ? system->ActiveCamera() : nullptr;
      const Vector3 eye = camera != nullptr ? camera->transform().position() : Vector3::zero;
      const Vector3 up = camera != nullptr ? camera->transform().up() : Vector3::up;
      // Builds axes facing the camera: f runs from the eye to the particle, r lies across the view
      // and u completes the frame. The roll from Orientation.x is applied within that plane.
      const Vector3 f = (p.Position - eye).normalized();
      const Vector3 r = Vector3::Cross(up, f);
      const Vector3 u = Vector3::Cross(f, r);
      Matrix4x4 b = Matrix4x4::identity;
      b.SetColumn(0, engine::Vector4(r.x, r.y, r.z, 0));
      b.SetColumn(1, engine::Vector4(u.x, u.y, u.z, 0));
      b.SetColumn(2, engine::Vector4(f.x, f.y, f.z, 0));
      b.SetColumn(3, engine::Vector4(p.Position.x, p.Position.y, p.Position.z, 1));
      m = s.renderMatrix * b *
          Matrix4x4::TRS(Vector3::zero, Quaternion::Euler(0, 0, -p.Orientation.x), size) * pivot;
      break;
    }
    case CLBillboard::Horizontal2D:
      m = s.renderMatrix *
          Matrix4x4::TRS(p.Position, Quaternion::Euler(0, -p.Orientation.x, 0),
                         Vector3(size.x, size.y, 1)) *
          pivot;
      break;
    case CLBillboard::Vertical2D:
      m = s.renderMatrix *
          Matrix4x4::TRS(p.Position, Quaternion::Euler(0, 0, -p.Orientation.x), size) * pivot;
      break;
    case CLBillboard::Vertical3D:
      m = s.renderMatrix *
          Matrix4x4::TRS(p.Position,
                         Quaternion::Euler(-p.Orientation.x, -p.Orientation.y, -p.Orientation.z),
                         size) *
          pivot;
      break;
  }
  for (int i = 0; i < 4; ++i) s.vertex[i] = m.MultiplyPoint3x4(s.quad[i]);
  engine::Color colour = p.Color;
  // Blends towards opaque black, so alpha rises as well: at darkness 0.5 an alpha of 0.5 becomes
  // 0.75.
  if (s.darkness > 0.0f)
    colour =
        engine::Color::Lerp(colour, engine::Color(0, 0, 0, 1), std::clamp(s.darkness, 0.0f, 1.0f));
  s.color.fill(colour);
  const float xMin = uv.rect.x, yMin = uv.rect.y, xMax = uv.rect.x + uv.rect.width,
              yMax = uv.rect.y + uv.rect.height;
  s.uv = {engine::Vector2(xMin, yMin), engine::Vector2(xMin, yMax), engine::Vector2(xMax, yMax),
          engine::Vector2(xMax, yMin)};
  Layer->clAddToRenderBuffer(s.vertex.data(), s.uv.data(), s.color.data());
}

// ---- following

void CLEmitter::UpdateByRelativeTransform(bool force) {
  State& s = *st_;
  engine::Transform* target = s.relative.get();
  if (!s.isRoot || target == nullptr) return;
  const Vector3 p = target->position();
  const Vector3 scale = target->lossyScale();
  if (force) s.cachedScale = scale;
  bool scaleChanged = false;
  if (Differs(s.cachedScale, scale)) {
    const float rx = Ratio(scale.x, s.cachedScale.x), ry = Ratio(scale.y, s.cachedScale.y);
    s.cachedScale = scale;
    // Scaled by the ratio, so a scale the emitter already had is kept: a target going from 2 to 3
    // turns an emitter scale of 4 into 6.
    s.emitterScale.x *= rx;
    s.emitterScale.y *= ry;
    s.emitterScale.z = s.emitterScale.y;
    set_RenderMatrix(Matrix4x4::Scale(s.emitterScale));
    scaleChanged = true;
  }
  if (force || scaleChanged || Differs(s.cachedPosition, p)) {
    s.cachedPosition = p;
    // The order matters: particles are first stored relative to the emitter, then the emitter
    // moves, then they are converted back. With no rotation or scale, an emitter going from x 0 to
    // 3 takes a particle from 1 to 4.
    SavePrevPTPosition();
    const float z = transform().position().z;
    // The render matrix multiplies positions by the emitter scale, so the target position is
    // divided by it first: a target at x 10 with scale 2 puts the emitter at 5, drawn at 10. The
    // emitter's own z is kept.
    transform().set_position(
        Vector3(SafeDivide(p.x, s.emitterScale.x), SafeDivide(p.y, s.emitterScale.y), z));
    UpdatePTPosition();
  }
}

// First half of a pair with UpdatePTPosition. TempPosition is valid only between the two calls,
// and both walk the same subtree because child emitters move with this one.
void CLEmitter::SavePrevPTPosition() {
  CLParticleSystem* system = ParticleSystem();
  if (system == nullptr) return;
  const Matrix4x4 toEmitter =
      transform().worldToLocalMatrix() * system->transform().localToWorldMatrix();
  for (CLParticle* particle : st_->particles)
    particle->TempPosition = toEmitter.MultiplyPoint3x4(particle->Position);
  for (const auto& child : Emitter()) {
    if (child.get() != nullptr) child->SavePrevPTPosition();
  }
}

void CLEmitter::UpdatePTPosition() {
  CLParticleSystem* system = ParticleSystem();
  if (system == nullptr) return;
  const Matrix4x4 toSystem =
      system->transform().worldToLocalMatrix() * transform().localToWorldMatrix();
  for (CLParticle* particle : st_->particles)
    particle->Position = toSystem.MultiplyPoint3x4(particle->TempPosition);
  for (const auto& child : Emitter()) {
    if (child.get() != nullptr) child->UpdatePTPosition();
  }
}

// ---- structure

CLEmitter* CLEmitter::Duplicate() {
  CLParticleSystem* system = ParticleSystem();
  return system != nullptr ? system->AddEmitter(this, Parent()) : nullptr;
}

void CLEmitter::RemoveParameter(CLParameter& parameter) {
  std::erase_if(st_->parameters,
                [&](const engine::Ref<CLParameter>& p) { return p.get() == &parameter; });
  // Destroys the parameter's whole game object, so the caller must not use the reference
  // afterwards. The sort that follows also rebuilds the animated list, which may still hold it.
  engine::Destroy(&parameter.gameObject());
  clSortParameters();
}

// Returns the slot of a name in each particle's UserData. Case is ignored and a repeated name gets
// its old slot, so "Speed" and "speed" share one. Stop clears the names, as does Play on an idle
// emitter, so slots must be registered again for a new run; Play calls the parameters' OnPlay
// after that clearing.
int CLEmitter::RegisterParticleUserData(std::string_view name) {
  const std::string key = Lower(name);
  auto& names = st_->userData;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == key) return static_cast<int>(i);
  }
  names.push_back(key);
  return static_cast<int>(names.size()) - 1;
}

int CLEmitter::GetParticleUserDataID(std::string_view name) const {
  const std::string key = Lower(name);
  const auto& names = st_->userData;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == key) return static_cast<int>(i);
  }
  return -1;
}

void CLEmitter::clSortParameters() {
  auto& parameters = st_->parameters;
  // Null entries must go before the sort, whose comparison reads Order through the reference.
  std::erase_if(parameters, [](const engine::Ref<CLParameter>& p) { return p.get() == nullptr; });
  std::stable_sort(parameters.begin(), parameters.end(),
                   [](const engine::Ref<CLParameter>& a, const engine::Ref<CLParameter>& b) {
                     return a->Order < b->Order;
                   });
  // Filled in sorted order, so the per-step modifiers run by Order too, and parameters with equal
  // Order keep their relative position.
  st_->animated.clear();
  for (const auto& parameter : parameters) {
    if (parameter->AnimatedLife) st_->animated.push_back(parameter);
  }
}

void CLEmitter::clInitializeTextures() {
  CLParticleSystem* system = ParticleSystem();
  st_->framesUV.clear();
  for (const std::string& id : TextureGUIDs) {
    const CLUVData* uv = system != nullptr ? system->GetTextureUV(id) : nullptr;
    // An unknown id still takes an entry, an empty one, so that frame indices keep matching
    // TextureGUIDs.
    st_->framesUV.push_back(uv != nullptr ? std::optional<CLUVData>(*uv) : std::nullopt);
  }
  for (const auto& child : Emitter()) {
    if (child.get() != nullptr) child->clInitializeTextures();
  }
}

// Drops the cached links and rebuilds them from the transforms, including the parameter list and
// its order.
void CLEmitter::clReloadHierarchy() {
  CLObject::clReloadHierarchy();
  st_->controllingParent = nullptr;
  st_->children.reset();
  Emitter();
  st_->parameters.clear();
  for (CLParameter* parameter : CLUtility::GetChildren<CLParameter>(transform(), false, true)) {
    parameter->set_Parent(this);
    st_->parameters.push_back(parameter);
  }
  clSortParameters();
}

// Must run before the transform is moved, while the old parent can still be found. Clearing the
// cached parent at the end makes the next lookup search from the new place.
void CLEmitter::UnregisterFromControllingParent() {
  CLObject* controlling = st_->controllingParent.get();
  if (controlling == nullptr) controlling = ControllingParent();
  if (auto* parentEmitter = dynamic_cast<CLEmitter*>(controlling)) {
    if (parentEmitter->st_->children.has_value())
      std::erase_if(*parentEmitter->st_->children,
                    [&](const engine::Ref<CLEmitter>& e) { return e.get() == this; });
    parentEmitter->st_->containTrail.reset();
  } else if (auto* system = dynamic_cast<CLParticleSystem*>(controlling)) {
    system->clReloadHierarchy();
  }
  st_->controllingParent = nullptr;
}

void CLEmitter::RegisterAtControllingParent() {
  CLObject* controlling = ControllingParent();
  if (auto* parentEmitter = dynamic_cast<CLEmitter*>(controlling)) {
    parentEmitter->Emitter();
    parentEmitter->st_->children->push_back(this);
    parentEmitter->st_->containTrail.reset();
  } else {
    // Without a parent emitter no particles are announced to follow, so the emitter cannot act as
    // a trail.
    IsTrail = false;
    if (auto* system = dynamic_cast<CLParticleSystem*>(controlling)) system->clReloadHierarchy();
  }
}

bool CLEmitter::SetParent(CLObject* parent) {
  if (dynamic_cast<CLParameter*>(parent) != nullptr)
    return CLObject::SetParent(parent);  // logs the refusal
  UnregisterFromControllingParent();
  // Read before the move, since afterwards the lookup would give the new system and the change
  // could not be noticed.
  CLParticleSystem* oldSystem = ParticleSystem();
  if (!CLObject::SetParent(parent)) return false;
  RegisterAtControllingParent();
  CLParticleSystem* newSystem = ParticleSystem();
  if (oldSystem != newSystem) {
    if (oldSystem != nullptr) oldSystem->clCalculateRuntime();
    if (newSystem != nullptr) {
      const auto& layers = newSystem->Layer();
      // Layers belong to a system: after a change of system the present layer is kept only if the
      // new one has it, otherwise the default layer takes over when there is one.
      const bool ours = std::any_of(layers.begin(), layers.end(),
                                    [&](const auto& l) { return l.get() == Layer.get(); });
      if (!ours && newSystem->DefaultLayer() != nullptr) Layer = newSystem->DefaultLayer();
      newSystem->clCalculateRuntime();
    }
  }
  return true;
}

// ---- hooks and events

void CLEmitter::OnEnable() {
  st_->parameters.clear();
  st_->animated.clear();
  st_->particles.clear();
  st_->exhausted.clear();
  st_->shape = gameObject().GetComponent<CLEmitterType>();
  // Falls back to a circle when the game object has no shape component.
  if (st_->shape.get() == nullptr) SetEmitterType<CLCircleEmitter>();
  clInitializeQuad();
}

void CLEmitter::Start() {
  // An assigned layer wins; the shader name is used only to find one when none is set.
  if (Layer.get() == nullptr) {
    if (CLParticleSystem* system = ParticleSystem()) Layer = system->FindLayer(LayerShaderName);
  }
}

void CLEmitter::OnDisable() {
  // Live particles go back to the system with their death events, while child emitters are only
  // told to stop.
  if (enabled()) Halt(false);
}

void CLEmitter::OnParticleBirth(CLParticle& particle) {
  CLDeliver(ParticleBirth, ParticleBirthSM,
            [&] { return CLEvent(CLEventType::ParticleBirth, this, &particle, std::any()); });
}

void CLEmitter::OnParticleDeath(CLParticle& particle, CLDeathReason reason) {
  // The death reason travels as the event's payload, where the birth event carries an empty one.
  CLDeliver(ParticleDeath, ParticleDeathSM,
            [&] { return CLEvent(CLEventType::ParticleDeath, this, &particle, reason); });
}

void CLEmitter::OnEmitterStopsEmitting() {
  CLDeliver(EmitterStopsEmitting, EmitterStopsEmittingSM, [&] {
    return CLEvent(CLEventType::EmitterStopsEmitting, this, static_cast<CLObject*>(this),
                   std::any());
  });
}

void CLEmitter::OnEmitterStopsPlaying() {
  CLDeliver(EmitterStopsPlaying, EmitterStopsPlayingSM, [&] {
    return CLEvent(CLEventType::EmitterStops, this, static_cast<CLObject*>(this), std::any());
  });
}
