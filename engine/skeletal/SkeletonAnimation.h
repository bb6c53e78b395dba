#pragma once
// engine::skeletal::SkeletonAnimation: a skeleton on a scene object, with its animation state,
// advanced each frame on scaled time (times the component's own time scale). The object also gets
// the mesh filter and mesh renderer a skeleton draws with; headless the mesh stays empty, and the
// renderer's shared material is the one the application gives it (kDefaultShaderName is the
// runtime's standard skeleton shader).
//
// The state exists once the skeleton data is set (Initialize); with a starting animation set, it
// plays on track 0 from then on. A copy (Instantiate) has the same data and settings and a fresh
// state.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/skeletal/AnimationState.h"
#include "engine/skeletal/SkeletonData.h"

namespace engine::skeletal {

class SkeletonAnimation final : public Behaviour {
  ENGINE_COMPONENT(SkeletonAnimation, Behaviour)

 public:
  static constexpr const char* kDefaultShaderName = "Skeleton/Default";

  SkeletonAnimation() = default;
  SkeletonAnimation(const SkeletonAnimation& other);
  ~SkeletonAnimation() override;

  SkeletonDataAsset* skeletonDataAsset() const { return dataAsset_.get(); }
  // A new asset makes a new state at once (when the component is awake).
  void set_skeletonDataAsset(SkeletonDataAsset* asset);
  // The animation played on track 0 once the state exists.
  const std::string& startingAnimation() const { return startingAnimation_; }
  void set_startingAnimation(std::string name) { startingAnimation_ = std::move(name); }
  bool startingLoop() const { return startingLoop_; }
  void set_startingLoop(bool loop) { startingLoop_ = loop; }
  float timeScale = 1.0f;

  bool valid() const { return state() != nullptr; }
  // Null until initialised, and once the data asset is gone (its state goes with it).
  AnimationState* state() const { return dataAsset_ ? state_.get() : nullptr; }
  // The name on track 0 (empty without one); setting it plays it on track 0 with startingLoop.
  std::string animationName() const;
  void set_animationName(std::string_view name);

  // Makes the state from the data asset (again with overwrite).
  void Initialize(bool overwrite = false);

 protected:
  void Awake() override;
  void Update() override;

 private:
  Ref<SkeletonDataAsset> dataAsset_;
  std::string startingAnimation_;
  bool startingLoop_ = true;
  std::unique_ptr<AnimationState> state_;
};

}  // namespace engine::skeletal
