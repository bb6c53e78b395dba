#pragma once
// PunchScale: a decaying swing of the local scale. From a transition element it starts from the
// unit scale (1, 1, 1), which it sets at once.
#include "framework/media/widgets/JQPunchAnimation.h"

class PunchScale : public JQPunchAnimation<PunchScale, JQAnimation::ANIM_TYPE::PunchScale,
                                           JQOffsetAnimation::Channel::Scale> {
 protected:
  engine::Vector3 ElementBegin() const override { return engine::Vector3::one; }
  void WaitDone() override;
};
