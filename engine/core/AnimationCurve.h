#pragma once
// engine::AnimationCurve: a float curve of keyframes with tangents, evaluated by cubic Hermite
// interpolation between neighbouring keys. An infinite tangent makes a step (the earlier key's
// value holds until the next key). Outside the keys the wrap modes decide: Clamp holds the end
// values, Loop repeats, PingPong bounces. An empty curve evaluates to 0.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f)
      : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  float Evaluate(float time) const;
  // Adds a key with flat tangents and returns its index; -1 when a key already has that time.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  void RemoveKey(int index);

  const std::vector<Keyframe>& keys() const { return keys_; }
  void set_keys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
