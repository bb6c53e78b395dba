#pragma once
// PunchRotation: a decaying swing of the local Euler angles (degrees) around their start.
#include "framework/media/widgets/JQPunchAnimation.h"

class PunchRotation : public JQPunchAnimation<PunchRotation, JQAnimation::ANIM_TYPE::PunchRotation,
                                              JQOffsetAnimation::Channel::Rotation> {};
