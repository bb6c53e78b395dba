#pragma once
// CrashRotation: SmoothCrash on the local Euler angles: a sine per axis with an amplitude that
// falls linearly to 0 over the pass.
#include "framework/media/widgets/JQSmoothCrashAnimation.h"

class CrashRotation
    : public JQSmoothCrashAnimation<CrashRotation, JQAnimation::ANIM_TYPE::CrashRotation,
                                    JQOffsetAnimation::Channel::Rotation> {};
