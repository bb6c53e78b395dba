#pragma once
// TweenRotationAngle: a rotation tween that interpolates between its two Euler-angle vectors as
// vectors (spherically: the direction turns, the length runs linearly), so that (0, 0, 10) to
// (0, 0, 280) turns through 270 degrees rather than 90 the other way.
#include "engine/ui/TweenRotation.h"

class TweenRotationAngle : public TweenRotation {
  ENGINE_COMPONENT(TweenRotationAngle, TweenRotation)

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
