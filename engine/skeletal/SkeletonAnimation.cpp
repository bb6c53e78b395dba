/*
 * Keeps an AnimationState in step with the component's data asset and lets callers drive its track
 * 0 by name. Awake and a change of asset both build the state through Initialize, and Update then
 * advances it by the frame's scaled time. The state refers to data the asset owns, so the name
 * accessors go through state(), which yields null once the asset is gone.
 */
#include "engine/skeletal/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace engine::skeletal {

// state_ is left out of the list and starts null, so the copy builds its own in Initialize.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Behaviour(other),
      timeScale(other.timeScale),
      dataAsset_(other.dataAsset_),
      startingAnimation_(other.startingAnimation_),
      startingLoop_(other.startingLoop_) {}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::Awake() {
  GameObject& object = gameObject();
  if (object.GetComponent<MeshFilter>() == nullptr) object.AddComponent<MeshFilter>();
  if (object.GetComponent<MeshRenderer>() == nullptr) object.AddComponent<MeshRenderer>();
  Initialize();
}

void SkeletonAnimation::set_skeletonDataAsset(SkeletonDataAsset* asset) {
  if (asset == dataAsset_.get()) return;
  dataAsset_ = asset;
  state_.reset();
  Initialize();
}

void SkeletonAnimation::Initialize(bool overwrite) {
  if (state_ != nullptr && !overwrite) return;
  state_.reset();
  SkeletonDataAsset* asset = dataAsset_.get();
  if (asset == nullptr) return;
  state_ = std::make_unique<AnimationState>(asset->data());
  if (!startingAnimation_.empty()) state_->SetAnimation(0, startingAnimation_, startingLoop_);
}

std::string SkeletonAnimation::animationName() const {
  TrackEntry* entry = state() != nullptr ? state()->GetCurrent(0) : nullptr;
  return entry != nullptr ? entry->animationName() : std::string();
}

void SkeletonAnimation::set_animationName(std::string_view name) {
  if (state() == nullptr) {
    // With no state to play on, the name is kept for Initialize, which starts it on track 0.
    startingAnimation_ = std::string(name);
    return;
  }
  if (name.empty()) {
    state_->ClearTrack(0);
    return;
  }
  // Naming the animation already on track 0 lets it run on instead of restarting it.
  if (animationName() == name) return;
  state_->SetAnimation(0, name, startingLoop_);
}

void SkeletonAnimation::Update() {
  if (state_ == nullptr) return;
  if (!dataAsset_) {
    state_.reset();  // its entries point into the data that went with the asset
    return;
  }
  state_->Update(Time::deltaTime() * timeScale);
}

}  // namespace engine::skeletal
