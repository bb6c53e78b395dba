/*
 * Keeps an emitter's authored settings as plain public members and its run-time state in one
 * private State struct, reached through st_. Most of the short accessors just read that struct,
 * while the larger operations are declared here and change it. Particles and trail entries are
 * held by raw pointer, so launching, killing and recycling have to keep those lists in step with
 * the pool. The shape, the parameters and the child emitters are held through engine::Ref.
 */
#pragma once
// CLEmitter: makes the particles of an effect. It stands under a particle system, an anchor or
// another emitter; its shape is a component on its own object, its parameters and child emitters
// sit on child objects. A child emitter marked IsTrail launches along each live particle of its
// parent emitter. clUpdateParticles is one update step of the emitter's subtree: children first,
// timed callbacks, the cycle, launches, ageing, lifetime parameters, motion, drawing, recycling.
//
// A particle killed in a step stays in Particles until the step's end and is given back to the
// pool once, however often it was killed meanwhile.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "fx/particles/CLEvent.h"
#include "fx/particles/CLObject.h"
#include "fx/particles/CLTypes.h"

// Forward declarations are enough because this header handles these classes through pointers,
// references and engine::Ref.
class CLEmitterType;
class CLLayer;
class CLParameter;
class CLParticle;

// The authored play time of an emitter (read by the effect player).
class ParticleTime : public engine::Behaviour {
  ENGINE_COMPONENT(ParticleTime, engine::Behaviour)
  float endTime = 0.0f;
};

class CLEmitter : public CLObject {
  ENGINE_COMPONENT(CLEmitter, CLObject)
  ENGINE_OPTIONAL_REFS(Layer)

  struct TrailInfo {
    // Kept per parent particle in State::trails, apart from the emitter's own State::toLaunch, so
    // one parent particle's count does not disturb another's.
    float mToLaunch = 0.0f;
  };

  // ---- authored
  bool Invisible = false;
  float Delay = 0.0f;
  float Duration = 1.0f;
  bool AutoPlay = true;
  bool AutoRepeat = false;
  bool LaunchRateAnimated = false;
  float LaunchRate = 10.0f;
  float LaunchRandom = 0.0f;
  engine::AnimationCurve LaunchRateCurve;
  int InstantLaunch = 0;
  // Also affects the shape: the Validate of the circle and line shapes turns EvenlySpread off and
  // sets DistributionPoints to 0 when this is set.
  bool IsTrail = false;
  engine::Vector2 ImagePivot;
  std::vector<std::string> TextureGUIDs;
  std::string Description;
  engine::Ref<CLLayer> Layer;
  std::string LayerShaderName;
  // Change it through set_Billboard; a direct write does not run clInitializeQuad.
  CLBillboard mBillboard = CLBillboard::Vertical2D;
  CLSendMessageTarget ParticleBirthSM, ParticleDeathSM, EmitterStopsPlayingSM,
      EmitterStopsEmittingSM;
  std::optional<CLEventCallback> EmitterEventCallback;

  // ---- events
  CLEventHandlers ParticleBirth, ParticleDeath, EmitterStopsPlaying, EmitterStopsEmitting;

  // Has to be spelled out, because declaring any other constructor, even a defaulted copy
  // constructor, suppresses the implicit default one.
  CLEmitter() = default;
  // Copies member by member, so what a copied emitter starts with in st_ is decided by CLFresh's
  // own copy behaviour and not here.
  CLEmitter(const CLEmitter& other) = default;

  // ---- state
  bool Used() const { return st_->used; }
  void set_Used(bool used) { st_->used = used; }
  bool Playing() const { return st_->playing; }
  bool Stopping() const { return st_->stopping; }
  bool Emitting() const { return st_->emitting; }
  float Age() const { return st_->age; }
  float AgePercent() const { return st_->agePercent; }
  // Hands out the emitter's own vector, not a copy. Anything that adds or removes particles while
  // a caller loops over it can invalidate that caller's iterators.
  const std::vector<CLParticle*>& Particles() const { return st_->particles; }
  int ParticleCount() const { return static_cast<int>(st_->particles.size()); }
  const std::vector<std::optional<CLUVData>>& FramesUV() const { return st_->framesUV; }
  const std::vector<engine::Ref<CLParameter>>& Parameters() const { return st_->parameters; }
  CLEmitterType* EmitterType() const { return st_->shape.get(); }
  // The enum value is the array index, so the reasons have to run from 0 to kCLDeathReasonCount -
  // 1. A new reason needs that constant raised with it.
  int DeathCount(CLDeathReason reason) const { return st_->deaths[static_cast<int>(reason)]; }
  int DeathByAge() const { return DeathCount(CLDeathReason::Age); }
  int DeathBySize() const { return DeathCount(CLDeathReason::Size); }
  int DeathByColor() const { return DeathCount(CLDeathReason::Color); }
  int DeathByZone() const { return DeathCount(CLDeathReason::Zone); }
  int DeathByUser() const { return DeathCount(CLDeathReason::User); }
  float ColorDarkness() const { return st_->darkness; }
  void set_ColorDarkness(float darkness);
  void SetRootColorDarkness(float darkness);
  const engine::Matrix4x4& RenderMatrix() const { return st_->renderMatrix; }
  void set_RenderMatrix(const engine::Matrix4x4& matrix);
  // Gives a writable reference so that one component can be changed in place, as in
  // mEmitterScale().x = 2; EmitterScale is the read-only view of the same value.
  engine::Vector3& mEmitterScale() { return st_->emitterScale; }
  const engine::Vector3& EmitterScale() const { return st_->emitterScale; }
  void set_EmitterScale(const engine::Vector3& scale) { st_->emitterScale = scale; }
  engine::Transform* RelativeTransform() const { return st_->relative.get(); }
  void set_RelativeTransform(engine::Transform* transform);
  CLBillboard Billboard() const { return mBillboard; }
  void set_Billboard(CLBillboard mode) {
    mBillboard = mode;
    // Runs after the new mode is stored, so the quad setup can read it from mBillboard.
    clInitializeQuad();
  }
  const std::array<engine::Vector3, 4>& Quad() const { return st_->quad; }
  size_t TrailInfoCount() const { return st_->trails.size(); }
  const std::vector<engine::Ref<CLEmitter>>& Emitter();
  CLObject* ControllingParent();
  bool IsContainTrail();
  float DeltaTime();

  // ---- operations
  void Play() { Play(true); }
  void Play(bool includeChildren);
  void Stop() { Stop(true); }
  void Stop(bool includeChildren);
  void Halt() { Halt(true); }
  void Halt(bool includeChildren);
  void Clear();
  CLParticle* LaunchParticle();
  void LaunchParticle(int count);
  void KillParticle(CLParticle& particle, CLDeathReason reason);
  void AddTrailInfo(CLParticle& parent);
  void RemoveTrailInfo(CLParticle& parent);
  int clUpdateParticles(float delta, float delta2, bool render);
  void UpdateByRelativeTransform(bool force);
  void SavePrevPTPosition();
  void UpdatePTPosition();
  CLEmitter* Duplicate();
  // A template's body must be visible wherever it is used. The include at the end of this header
  // comes after the class, when CLEmitter is a complete type.
  template <class T>
  T& AddParameter();
  void RemoveParameter(CLParameter& parameter);
  template <class T>
  T* FindParameter() const;
  template <class T>
  std::vector<T*> FindParameters() const;
  template <class T>
  T& SetEmitterType();
  int RegisterParticleUserData(std::string_view name);
  int GetParticleUserDataID(std::string_view name) const;
  void clSortParameters();
  void clInitializeTextures();
  void clInitializeQuad();
  void clReloadHierarchy() override;
  bool SetParent(CLObject* parent) override;

  void OnParticleBirth(CLParticle& particle);
  void OnParticleDeath(CLParticle& particle, CLDeathReason reason);
  void OnEmitterStopsEmitting();
  void OnEmitterStopsPlaying();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // Default initializers give a fresh State an idle emitter: no flags set, no particles, zero
  // counters, unit scales and an identity matrix.
  struct State {
    bool used = false, playing = false, stopping = false, emitting = false;
    bool colorRoot = false, isRoot = false;
    float darkness = 0.0f;
    float age = 0.0f, agePercent = 0.0f;
    float toLaunch = 0.0f, startTime = 0.0f;
    engine::Matrix4x4 renderMatrix = engine::Matrix4x4::identity;
    engine::Vector3 emitterScale = engine::Vector3::one;
    engine::Ref<engine::Transform> relative;
    // The initializer belongs to cachedScale alone; cachedPosition keeps Vector3's own default.
    engine::Vector3 cachedPosition, cachedScale = engine::Vector3::one;
    // Has three states: unset means that no answer is stored, which differs from a stored false.
    std::optional<bool> containTrail;
    engine::Ref<CLEmitterType> shape;
    std::vector<std::optional<CLUVData>> framesUV;
    std::vector<engine::Ref<CLParameter>> parameters;
    std::vector<engine::Ref<CLParameter>> animated;
    // Non-owning pointers: the particles belong to the pool and go back to it when they are
    // recycled.
    std::vector<CLParticle*> particles;
    std::vector<CLParticle*> exhausted;
    // Keyed by the address of the parent emitter's particle. Since the pool reuses particles, an
    // entry left behind could match a later particle at the same address, so RemoveTrailInfo has
    // to come before such reuse.
    std::map<CLParticle*, TrailInfo> trails;
    std::array<int, kCLDeathReasonCount> deaths{};
    std::vector<std::string> userData;
    // An unset optional means that no list is held, while an empty vector means a known lack of
    // child emitters.
    std::optional<std::vector<engine::Ref<CLEmitter>>> children;
    // Walking a copy keeps the loop's iterators valid if a callback changes the children during
    // the step.
    std::vector<engine::Ref<CLEmitter>> stepChildren;  // the children a step walks (a copy)
    engine::Ref<CLObject> controllingParent;
    std::array<engine::Vector3, 4> quad{};
    std::array<engine::Vector3, 4> vertex{};
    std::array<engine::Vector2, 4> uv{};
    std::array<engine::Color, 4> color{};
    bool warnedFrame = false;
  };
  float LaunchRateAt(float t) const;
  float InitialRate() const;
  float CycleLength();
  void MoveTrailTo(CLEmitter& trail, CLParticle& parent);
  void RenderParticle(CLParticle& particle);
  void Recycle();
  // Clears the followed transform directly, without going through set_RelativeTransform.
  void DropFollow() { st_->relative = nullptr; }
  void UnregisterFromControllingParent();
  void RegisterAtControllingParent();
  CLFresh<State> st_;
};

#include "fx/particles/CLEmitter_inl.h"
