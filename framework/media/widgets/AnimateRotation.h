#pragma once
// AnimateRotation: turns the subject through its local Euler angles (degrees), axis by axis.
#include "framework/media/widgets/JQTransformAnimation.h"

class AnimateRotation : public JQTransformAnimation<AnimateRotation, JQAnimation::ANIM_TYPE::Rotate,
                                                    &engine::Transform::localEulerAngles,
                                                    &engine::Transform::set_localEulerAngles> {};
