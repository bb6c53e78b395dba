#pragma once
// PunchRotation: a decaying swing of the local Euler angles (degrees) around their start.
#include "framework/media/widgets/JQOffsetAnimation.h"

class PunchRotation : public JQOffsetAnimation {
 public:
  PunchRotation() : JQOffsetAnimation(ANIM_TYPE::PunchRotation, Channel::Rotation) {}

  using JQAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& target, const engine::Vector3& begin, const engine::Vector3& punchMagnitude,
             float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  // Around the current value.
  void Start(engine::GameObject& target, const engine::Vector3& punchMagnitude, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static PunchRotation* Do(engine::GameObject& target, const engine::Vector3& begin, const engine::Vector3& punchMagnitude,
                  float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static PunchRotation* Do(engine::GameObject& target, const engine::Vector3& punchMagnitude, float newDuration, float delay,
                  CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});

 protected:
  engine::Vector3 Offset() override;
  void WaitDone() override;
};
