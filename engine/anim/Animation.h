#pragma once
// engine::Animation: plays clips by name on its object, on scaled time, after every Update of the
// frame (the frame loop's update phase ends with it).
//
// Each added clip has a state (time, speed, weight, wrap mode). Play(name) stops the other states
// and plays that one at full weight, from the start unless it already plays; CrossFade fades it in
// and the others out over a time; Blend fades only its weight toward a target. A state in Once
// (and Default) mode stops at its end: its time goes back to 0, and the completion callback given
// to Play runs once. ClampForever holds the last frame and keeps playing; Loop and PingPong repeat.
// The object's values are the states' curve values by weight; where the weights add up to less
// than 1 the rest is the value the property had when it began to be animated.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationBinding.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

enum class PlayMode : int { StopSameLayer = 0, StopAll = 4 };

class AnimationState {
 public:
  const std::string& name() const { return name_; }
  AnimationClip* clip() const { return clip_.get(); }
  float length() const { return clip_ ? clip_->length() : 0.0f; }
  float time() const { return time_; }
  void set_time(float time) { time_ = time; }
  float normalizedTime() const { return length() > 0.0f ? time_ / length() : 0.0f; }
  void set_normalizedTime(float t) { time_ = t * length(); }
  float speed = 1.0f;
  float weight() const { return weight_; }
  void set_weight(float weight) { weight_ = weight; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled) { enabled_ = enabled; }
  ClipWrapMode wrapMode = ClipWrapMode::Default;
  int layer = 0;

 private:
  friend class Animation;
  std::string name_;
  Ref<AnimationClip> clip_;
  float time_ = 0.0f;
  float weight_ = 0.0f;
  bool enabled_ = false;
  float fadeTarget_ = 0.0f;
  float fadeRate_ = 0.0f;  // weight per second; 0: no fade
  bool stopWhenFaded_ = false;
  std::function<void()> finished_;
};

class Animation final : public Behaviour {
  ENGINE_COMPONENT(Animation, Behaviour)

 public:
  Animation() = default;
  // A copy has the same clips and settings; nothing plays in it.
  Animation(const Animation& other);
  ~Animation() override;

  AnimationClip* clip() const { return clip_.get(); }
  void set_clip(AnimationClip* clip) { clip_ = clip; }
  bool playAutomatically() const { return playAutomatically_; }
  void set_playAutomatically(bool value) { playAutomatically_ = value; }
  ClipWrapMode wrapMode() const { return wrapMode_; }
  // Sets the mode of every state too.
  void set_wrapMode(ClipWrapMode mode);

  // A clip under a name; a state of that name is replaced.
  void AddClip(AnimationClip* clip, std::string name);
  void RemoveClip(std::string_view name);
  AnimationClip* GetClip(std::string_view name) const;
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  AnimationState* state(std::string_view name) const;

  // The default clip.
  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  // False, with a warning, for a name without a clip.
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  bool Play(std::string_view name, std::function<void()> finished);
  void CrossFade(std::string_view name, float fadeLength = 0.3f,
                 PlayMode mode = PlayMode::StopSameLayer);
  void Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
  void Stop();
  void Stop(std::string_view name);
  void Rewind(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  // Writes the current values of the playing states to the object now.
  void Sample();

  // The frame step (scaled delta time); called by the update phase.
  void Advance(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AnimationState* Find(std::string_view name) const;
  ClipWrapMode EffectiveMode(const AnimationState& state) const;
  void StopState(AnimationState& state);
  void FireEvents(AnimationState& state, float from, float to);

  Ref<AnimationClip> clip_;
  bool playAutomatically_ = true;
  ClipWrapMode wrapMode_ = ClipWrapMode::Default;
  std::vector<std::unique_ptr<AnimationState>> states_;
  struct Base {
    std::string path;
    std::string property;
    float value;
  };
  std::vector<Base> bases_;  // values before animation, while anything plays
  // What each curve's path and property found, kept while no object was renamed or reparented:
  // a playing clip writes its values every frame.
  struct Bound {
    const AnimationClip::Curve* curve = nullptr;
    Ref<Transform> target;
    AnimationBinding::Resolved property;
    size_t base = SIZE_MAX;  // into bases_
  };
  std::vector<Bound> bound_;
  uint64_t boundParenting_ = 0, boundRenames_ = 0, boundCurveEdits_ = 0;
  // Scratch of Sample, kept so that a frame allocates nothing.
  struct Mix {
    const AnimationClip::Curve* curve;
    float weight;
    float weighted;
  };
  std::vector<Mix> mixes_;
  bool registered_ = false;
};

}  // namespace engine
