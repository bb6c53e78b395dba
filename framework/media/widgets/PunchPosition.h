#pragma once
// PunchPosition: a decaying swing of the local position around its start (the punch curve); the x
// and y offsets are scaled by the perspective scale.
#include "framework/media/widgets/JQPunchAnimation.h"

class PunchPosition : public JQPunchAnimation<PunchPosition, JQAnimation::ANIM_TYPE::PunchPosition,
                                              JQOffsetAnimation::Channel::Position> {
 public:
  float perspectiveScale = 1.0f;

 protected:
  engine::Vector3 Offset() override;
};
