#pragma once
// JQSmoothCrashAnimation<Derived, Type, C>: a smooth crash of one transform value (channel C): a
// sine per axis, each with its own number of oscillations, around `start`, whose amplitude falls
// linearly to 0 over the pass. Negative magnitudes and oscillations are drawn at random in
// [1, -value] per run. Derived names the animation; Type is its pool.
#include "framework/media/widgets/JQSwingAnimation.h"

template <class Derived, JQAnimation::ANIM_TYPE Type, JQOffsetAnimation::Channel C>
class JQSmoothCrashAnimation : public JQSwingAnimation<Derived, Type, C, engine::Vector3> {
  using Base = JQSwingAnimation<Derived, Type, C, engine::Vector3>;

 public:
  using Base::factor;
  using Base::magnitude;
  using Base::oscillations;
  using Base::start;

  float invFactor = 0.0f;

 protected:
  void DrawNegatives() override {
    Base::RandomizeNegatives(magnitude);
    Base::RandomizeNegatives(oscillations);
  }
  engine::Vector3 Offset() override {
    float p = this->Progress();
    invFactor = 1.0f - p;
    factor = p * Base::PIx2;
    return {start.x + Base::Sin(factor * oscillations.x) * magnitude.x * invFactor,
            start.y + Base::Sin(factor * oscillations.y) * magnitude.y * invFactor,
            start.z + Base::Sin(factor * oscillations.z) * magnitude.z * invFactor};
  }
  void WaitDone() override {
    if (this->subTrans) start = this->Current();
  }
};
