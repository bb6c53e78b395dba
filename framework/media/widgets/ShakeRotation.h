#pragma once
// ShakeRotation: swings the local Euler angles around their start by
// magnitude x sin(oscillations x progress x 2 pi), without decay.
#include "framework/media/widgets/JQShakeAnimation.h"

class ShakeRotation : public JQShakeAnimation<ShakeRotation, JQAnimation::ANIM_TYPE::ShakeRotation,
                                              JQOffsetAnimation::Channel::Rotation> {
 protected:
  engine::Vector3 Offset() override { return start + magnitude * Swing(); }
  // Around where the angles stand when the delay ends.
  void WaitDone() override {
    if (subTrans) start = Current();
  }
};
