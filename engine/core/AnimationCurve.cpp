/*
 * Keeps keyframes sorted by time and evaluates the curve between them. The constructor and the
 * factories go through set_keys, which sorts, while AddKey inserts in place; Evaluate relies on
 * that order for its binary search. It first folds or clamps a time outside the keys, then blends
 * the two keys around it.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  set_keys(std::move(keys));
}

// Keys with equal times are kept, in the order given; only AddKey refuses duplicates.
void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  // Equal times would divide by zero below, so the curve becomes a single key.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  // With both inner tangents equal to the slope, the cubic is a straight line: 0 to 10 over 2
  // seconds gives 5.
  float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve(
      {Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  // Flat tangents at both ends give the smooth start and stop.
  return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

int AnimationCurve::AddKey(float time, float value) {
  return AddKey(Keyframe(time, value));
}

// Finds the first key not earlier than the new one. An equal time leaves the existing key
// untouched; otherwise later keys move up by one index.
int AnimationCurve::AddKey(const Keyframe& key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time) return -1;
  int index = static_cast<int>(at - keys_.begin());
  keys_.insert(at, key);
  return index;
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  if (keys_.size() == 1) return first.value;
  float span = last.time - first.time;
  if (time < first.time || time > last.time) {
    WrapMode mode = time < first.time ? preWrapMode : postWrapMode;
    // A zero span has no period to repeat, so it clamps in every mode.
    if (mode == WrapMode::Clamp || span <= 0.0f)
      return time < first.time ? first.value : last.value;
    float offset = time - first.time;
    // With keys from 0 to 1, looping maps -0.25 to 0.75.
    time = first.time +
           (mode == WrapMode::Loop ? Mathf::Repeat(offset, span) : Mathf::PingPong(offset, span));
  }
  // Takes the first key strictly later than time, so a time exactly on a key starts that key's
  // segment, and the last key's time yields its own value.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys_.end()) return last.value;
  if (next == keys_.begin()) return first.value;
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  // Must come before the sum, where an infinite tangent would give infinity or NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float s = (time - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the 0..1 segment. With flat
  // tangents from 0 to 1, s = 0.25 gives h01 = 0.1875 - 0.03125 = 0.15625.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
