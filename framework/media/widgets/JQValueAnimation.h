#pragma once
// JQValueAnimation<V>: the shared part of the JQ animations that move one value of their subject (a
// vector, a colour or a float) from `start` by `delta` to `end`, eased per component: the modes,
// the delay's end (mode By starts, and so ends, from where the subject is then), the repeats (mode
// By without restartOnRepeat goes on from the last end) and the final state. A concrete class says
// how to reach, read and write its value, and how mode By turns a destination into a delta.
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "framework/media/widgets/JQAnimation.h"
#include "framework/media/widgets/JQAnimator.h"
#include "framework/media/widgets/JQEasing.h"

namespace jq_detail {

// Component access, so that one piece of code eases floats, vectors and colours.
template <class V>
struct Channels;
template <>
struct Channels<float> {
  static constexpr int kCount = 1;
  using Function = JQEasing::Function;
  static float& At(float& v, int) { return v; }
  static float At(const float& v, int) { return v; }
};
template <>
struct Channels<engine::Vector3> {
  static constexpr int kCount = 3;
  using Function = JQEasing::Vector3Function;
  static Function For(JQEasing::Function f) { return JQEasing::ForVector3(f); }
  static float& At(engine::Vector3& v, int i) { return v[i]; }
  static float At(const engine::Vector3& v, int i) { return v[i]; }
};
template <>
struct Channels<engine::Color> {
  static constexpr int kCount = 4;
  using Function = JQEasing::ColorFunction;
  static Function For(JQEasing::Function f) { return JQEasing::ForColor(f); }
  static float& At(engine::Color& v, int i) { return v[i]; }
  static float At(const engine::Color& v, int i) { return v[i]; }
};

}  // namespace jq_detail

template <class V>
class JQValueAnimation : public JQAnimation {
 public:
  using JQAnimation::Start;
  // Starts a configured animation again: from the subject's current value in mode By.
  void Start() {
    if (!HasTarget()) return;
    wait = m_wait;
    direction = 1.0f;
    timeElapsed = 0.0f;
    if (m_mode == ANIM_MODE::By) {
      start = Read();
      end = start + delta;
    }
    JQAnimator::AddAnimation(*this);
  }

  V start{};
  V delta{};
  V end{};
  V temp{};

 protected:
  using JQAnimation::JQAnimation;

  virtual bool HasTarget() const = 0;
  virtual V Read() const = 0;
  virtual void Write(const V& value) = 0;
  // Mode By: the destination is the delta.
  virtual V DeltaBy(const V& /*begin*/, const V& destination) const { return destination; }

  // The fields of a direct start, before StartCommon and registration.
  void Configure(ANIM_MODE mode, const V& begin, const V& destination, Interpolator ease,
                 float newDuration, float delay, CompletionDelegate onStart,
                 CompletionDelegate onComplete) {
    m_mode = mode;
    start = begin;
    delta = mode == ANIM_MODE::By ? DeltaBy(begin, destination) : destination - begin;
    end = start + delta;
    interpolator = ease;
    SetTiming(newDuration, delay, std::move(onStart), std::move(onComplete));
  }
  void Register() {
    StartCommon();
    JQAnimator::AddAnimation(*this);
  }

  // Each component eased at the current time: a vector or a colour through its curve's
  // function for all channels, found again only when the curve changed.
  V Eased() const {
    V value{};
    EaseInto(value);
    return value;
  }
  // The same, written to `out` on each path: a value merged from two paths goes through the stack
  // in two halves and is read back whole, which stalls the step.
  void EaseInto(V& out) const {
    if constexpr (jq_detail::Channels<V>::kCount > 1) {
      if (interval > 0.0f) {
        const Interpolator curve = interpolator != nullptr ? interpolator : JQEasing::Linear;
        if (curve != channelsOf_) {
          channels_ = jq_detail::Channels<V>::For(curve);
          channelsOf_ = curve;
        }
        if (channels_ != nullptr) {
          out = channels_(timeElapsed, start, delta, interval);
          return;
        }
      }
    }
    V value = start;
    for (int i = 0; i < jq_detail::Channels<V>::kCount; ++i) {
      jq_detail::Channels<V>::At(value, i) =
          Ease(jq_detail::Channels<V>::At(start, i), jq_detail::Channels<V>::At(delta, i));
    }
    out = value;
  }

  void DoAnim() override {
    if (!HasTarget()) {
      _stop();
      return;
    }
    EaseInto(temp);
    Write(temp);
  }
  // Mode By moves by delta from where the subject stands when the delay ends, and ends there too.
  void WaitDone() override {
    if (m_mode == ANIM_MODE::By && HasTarget()) {
      start = Read();
      end = start + delta;
    }
  }
  void LoopReset() override {
    if (m_mode == ANIM_MODE::By && !restartOnRepeat) {
      start = end;
      end = end + delta;
    }
  }
  void _end() override {
    if (HasTarget()) Write(end);
    _stop();
  }

 private:
  mutable Interpolator channelsOf_ = nullptr;  // the curve channels_ was found for
  mutable typename jq_detail::Channels<V>::Function channels_ = nullptr;
};
