#pragma once
// Shake: swings the local position around its start by magnitude x sin(oscillations x progress x 2
// pi), without decay; negative magnitudes and oscillations are drawn at random in [1, -value] per
// run.
#include "framework/media/widgets/JQSwingAnimation.h"

class Shake : public JQSwingAnimation<Shake, JQAnimation::ANIM_TYPE::Shake,
                                      JQOffsetAnimation::Channel::Position, float> {
 public:
  float scale = 1.0f;

 protected:
  void DrawNegatives() override {
    RandomizeNegatives(magnitude);
    oscillations = RandomizeNegative(oscillations);
  }
  // x and y times scale.
  engine::Vector3 Offset() override {
    factor = Sin(oscillations * Progress() * PIx2);
    return {start.x + magnitude.x * factor * scale, start.y + magnitude.y * factor * scale,
            start.z + magnitude.z * factor};
  }
  void WaitDone() override {
    // The shake stays centred where it started.
  }
};
