#pragma once
// AnimateScale: scales the subject (local scale). In mode By the destination is a factor per axis:
// the scale ends at begin x destination.
#include "framework/media/widgets/JQTransformAnimation.h"

class AnimateScale : public JQTransformAnimation<AnimateScale, JQAnimation::ANIM_TYPE::Scale,
                                                 &engine::Transform::localScale,
                                                 &engine::Transform::set_localScale> {
 protected:
  engine::Vector3 DeltaBy(const engine::Vector3& begin,
                          const engine::Vector3& destination) const override {
    return engine::Vector3::Scale(begin, destination) - begin;
  }
};
