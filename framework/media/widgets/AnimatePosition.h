#pragma once
// AnimatePosition: moves the subject's local position. Begin, destination and end are rounded away
// from zero in x and y (whole units, whatever useRound says); useRound also rounds every step.
// Locked axes are left alone. An element's targetSubject, when set, is moved instead of the
// subject.
#include "framework/media/widgets/JQTransformAnimation.h"

class AnimatePosition
    : public JQTransformAnimation<AnimatePosition, JQAnimation::ANIM_TYPE::Translate,
                                  &engine::Transform::localPosition,
                                  &engine::Transform::set_localPosition> {
 public:
  using JQTransformAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& subject, ANIM_MODE mode, const engine::Vector3& begin,
             const engine::Vector3& destination, Interpolator ease, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});

  bool lockValX = false;
  bool lockValY = false;
  bool lockValZ = false;
  float perspectiveScale = 1.0f;
  bool useRound = false;

 protected:
  // Each unlocked axis, times the perspective scale.
  void Write(const engine::Vector3& value) override;
  void DoAnim() override;

 private:
  friend JQTransformAnimation;
  // Clears the settings only the transition elements give.
  static AnimatePosition* Take();
};
