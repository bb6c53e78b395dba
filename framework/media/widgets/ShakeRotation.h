#pragma once
// ShakeRotation: swings the local Euler angles around their start by
// magnitude x sin(oscillations x progress x 2 pi), without decay.
#include "framework/media/widgets/JQSwingAnimation.h"

class ShakeRotation : public JQSwingAnimation<ShakeRotation, JQAnimation::ANIM_TYPE::ShakeRotation,
                                              JQOffsetAnimation::Channel::Rotation, float> {
 protected:
  engine::Vector3 Offset() override {
    factor = Sin(oscillations * Progress() * PIx2);
    return start + magnitude * factor;
  }
  // Around where the angles stand when the delay ends.
  void WaitDone() override {
    if (subTrans) start = Current();
  }
};
