/*
 * Builds the rotation from blended angles: halfway from (0, 0, 10) to (0, 0, 280) is 145 degrees.
 */
#include "framework/media/widgets/TweenRotationAngle.h"

void TweenRotationAngle::OnUpdate(float factor, bool /*isFinished*/) {
  set_value(engine::Quaternion::Euler(engine::Vector3::Slerp(from, to, factor)));
}
