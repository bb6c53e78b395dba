#pragma once
// engine::AnimationClip: curves over named properties of an object tree, with a length, a wrap
// mode and events. A curve binds a path relative to the animated object ("" is the object itself,
// "Frame/Icon" a descendant) and a property: "localPosition.x|y|z", "localScale.x|y|z",
// "localEulerAngles.x|y|z", or one registered with AnimationBinding (for component fields such as
// a widget's alpha). A clip without curves still has its length, for timing.
//
// Events call the named method (ENGINE_METHODS) on the animated object's components when playback
// passes their time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/MessageArg.h"
#include "engine/core/Object.h"

namespace engine {

// The engine's wrap modes of clips and animation states. Default takes the clip's (or, for a clip
// with Default, Once).
enum class ClipWrapMode : int { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  MessageArg argument;
};

class AnimationClip final : public Object {
 public:
  struct Curve {
    std::string path;
    std::string property;
    AnimationCurve curve;
  };

  explicit AnimationClip(std::string name = {}, float length = 0.0f)
      : Object(std::move(name)), length_(length) {}
  AnimationClip(const AnimationClip&) = default;
  AnimationClip& operator=(const AnimationClip&) = default;
  ~AnimationClip() override { ++curveEdits_; }

  // Moves whenever any clip's curves change or a clip goes, for caches keyed by a curve's address.
  static uint64_t curveEdits() { return curveEdits_; }

  // The set length, or the last key time of the curves when longer.
  float length() const { return length_; }
  void set_length(float seconds) { length_ = seconds > 0.0f ? seconds : 0.0f; }
  float frameRate() const { return frameRate_; }
  void set_frameRate(float rate) { frameRate_ = rate; }
  ClipWrapMode wrapMode() const { return wrapMode_; }
  void set_wrapMode(ClipWrapMode mode) { wrapMode_ = mode; }
  bool legacy() const { return true; }

  // Replaces a curve of the same path and property; an empty curve removes it.
  void SetCurve(std::string path, std::string property, AnimationCurve curve);
  void ClearCurves() {
    curves_.clear();
    ++curveEdits_;
  }
  const std::vector<Curve>& curves() const { return curves_; }

  // Events stay sorted by time.
  void AddEvent(AnimationEvent event);
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  float length_;
  float frameRate_ = 60.0f;
  ClipWrapMode wrapMode_ = ClipWrapMode::Default;
  std::vector<Curve> curves_;
  std::vector<AnimationEvent> events_;
  static inline uint64_t curveEdits_ = 0;
};

}  // namespace engine
