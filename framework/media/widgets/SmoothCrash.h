#pragma once
// SmoothCrash: swings the local position around its start with a sine per axis (its own number of
// oscillations each) whose amplitude falls linearly to 0 over the pass; negative magnitudes and
// oscillations are drawn at random in [1, -value] per run.
#include "framework/media/widgets/JQSmoothCrashAnimation.h"

class SmoothCrash : public JQSmoothCrashAnimation<SmoothCrash, JQAnimation::ANIM_TYPE::SmoothCrash,
                                                  JQOffsetAnimation::Channel::Position> {};
