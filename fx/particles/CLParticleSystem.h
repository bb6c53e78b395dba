#pragma once
// CLParticleSystem: the root of one particle effect. It owns the effect's clock, its play state,
// the pool of particle records shared by its emitters, the texture-atlas map and the render matrix
// it hands down. Once per frame (after all other per-frame work) it runs its update steps over its
// emitters and one render pass over its layers; a frame longer than min_tick is cut into
// non-drawing sub-steps of min_tick and one drawing step with the remainder.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "fx/particles/CLObject.h"
#include "fx/particles/CLParticle.h"
#include "fx/particles/CLTypes.h"

class CLEmitter;
class CLLayer;

class CLParticleSystem : public CLObject {
  ENGINE_COMPONENT(CLParticleSystem, CLObject)
  ENGINE_OPTIONAL_REFS(Camera, clEditorCamera)

  static constexpr std::string_view VERSION = "1.15";
  static constexpr float min_tick = 1.0f / 60.0f;

  // ---- authored
  bool Invisible = false;
  engine::Ref<engine::Camera> Camera;
  bool Persistent = false;
  bool AutoPlay = true;
  bool SingleShot = false;
  bool Infinite = false;
  float Duration = 0.0f;
  float TimeWarp = 0.0f;
  float TimeWarpStepSize = 0.1f;
  bool PauseAfterTimeWarp = false;
  int ParticleThreshold = 100;
  int ParticleBlocksize = 20;
  std::vector<std::string> TextureMapKeys;
  std::vector<CLUVData> TextureMapValues;

  // ---- run-time values
  float Age = 0.0f;
  float AgePercent = 0.0f;
  float DeltaTime = 0.0f;
  float DeltaTime2 = 0.0f;
  float GlobalTime = 0.0f;
  bool IsInitialized = false;
  bool Paused = false;
  bool Playing = false;
  int ParticleCount = 0;
  int ParticlesRendered = 0;
  int ParticlesRenderedMax = 0;
  bool Stopping = false;
  bool UserTiming = false;
  CLGizmoFlags clDrawGizmos = CLGizmoFlags::None;
  CLGizmoFlags clDrawGizmosSelected = CLGizmoFlags::None;
  // The camera outside play; the client always plays, so ActiveCamera never takes it.
  engine::Ref<engine::Camera> clEditorCamera;

  CLParticleSystem() = default;
  CLParticleSystem(const CLParticleSystem& other) = default;
  ~CLParticleSystem() override;

  CLParticleSystem* ParticleSystem() override { return this; }

  engine::Texture2D* TextureAtlas() const { return atlas_.get(); }
  void set_TextureAtlas(engine::Texture2D* texture) { atlas_ = texture; }
  // Gives the system an atlas that it keeps for its life.
  void SetOwnedTextureAtlas(std::unique_ptr<engine::Texture2D> texture);
  engine::Vector3& mParticleScale() { return run_->particleScale; }
  const engine::Vector3& ParticleScale() const { return run_->particleScale; }
  void set_ParticleScale(const engine::Vector3& scale) { run_->particleScale = scale; }
  const engine::Matrix4x4& RenderMatrix() const { return run_->renderMatrix; }
  void set_RenderMatrix(const engine::Matrix4x4& matrix);
  engine::Transform* RelativeTransform() const { return run_->relative.get(); }
  void set_RelativeTransform(engine::Transform* transform);
  int ParticleCountIdle() const { return static_cast<int>(run_->idle.size() - run_->idleHead); }
  bool Warping() const { return Playing && run_->timeToWarp > 0.0f; }
  engine::Camera* ActiveCamera();
  const std::vector<engine::Ref<CLEmitter>>& Emitter();
  const std::vector<engine::Ref<CLLayer>>& Layer();
  CLLayer* DefaultLayer() const;
  std::vector<std::string> TextureGUIDs();
  // The same, of the emitters that draw into that layer.
  std::vector<std::string> clLayerTextures(const CLLayer* layer);

  void Play() { Play(false, true); }
  void Play(bool pauseAfterTimewarp, bool playEmitter);
  CLEmitter* PlayEmitter(std::string_view name);
  CLEmitter* GetEmitter(std::string_view name);
  void Stop();
  void Halt();
  void Pause() { Paused = true; }
  void Clear();
  void Purge() override;
  CLEmitter* AddEmitter() { return AddEmitter(this); }
  CLEmitter* AddEmitter(CLObject* parent);
  CLEmitter* AddEmitter(CLEmitter* source, CLObject* parent);
  CLLayer* AddLayer(std::unique_ptr<engine::Material> material);
  CLLayer* FindLayer(const engine::Material* material);
  CLLayer* FindLayer(std::string_view shaderName);
  const CLUVData* GetTextureUV(std::string_view textureId);
  void UpdateByRelativeTransform(bool force);
  void clResetBuffers();
  void clBuildDictionary(bool reload);
  void clCalculateRuntime();
  void clUpdate();
  void clUpdateStep(bool render);
  void clRender();
  CLParticle* clGetParticle();
  void clAddIdleParticles(int count);
  void clIdleParticle(CLParticle& particle);
  void clIdleParticle(const std::vector<CLParticle*>& particles);
  void clReloadHierarchy() override;
  // Runs the first-frame initialisation now when it has not run (tests and tools that drive the
  // system by hand).
  void Initialize();
  // Update steps and the sub-steps they ran since the last Play (diagnostics and tests).
  int StepsRun() const { return run_->steps; }

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // The distinct texture ids of the active emitters, in order of first appearance; of one layer's
  // emitters when a layer is given.
  std::vector<std::string> TexturesOf(const CLLayer* layer);

  struct Run {
    engine::Vector3 particleScale = engine::Vector3::one;
    engine::Matrix4x4 renderMatrix = engine::Matrix4x4::identity;
    engine::Ref<engine::Transform> relative;
    engine::Vector3 cachedPosition, cachedScale = engine::Vector3::one;
    std::map<std::string, CLUVData, std::less<>> uvMap;
    std::deque<CLParticle> store;   // every record the system made; addresses stay
    std::vector<CLParticle*> idle;  // the pool, oldest first from idleHead on
    size_t idleHead = 0;
    std::vector<CLParticle*> spare;  // made earlier, neither live nor pooled
    float startTime = 0.0f;
    float timeToWarp = 0.0f;
    std::optional<std::vector<engine::Ref<CLEmitter>>> emitters;
    std::optional<std::vector<engine::Ref<CLLayer>>> layers;
    // The emitters a step walks: a copy, since an event raised in the step (a timed callback
    // that plays a copied emitter) may rebuild the emitter list; reused so a step allocates once.
    std::vector<engine::Ref<CLEmitter>> stepEmitters;
    bool started = false;
    bool warnedTextures = false;
    int steps = 0;
  };
  CLParticle* NewParticle();
  void PerFramePass();
  CLFresh<std::unique_ptr<engine::Texture2D>> ownedAtlas_;
  engine::Ref<engine::Texture2D> atlas_;
  CLFresh<Run> run_;
};
