#pragma once
// PunchPosition: a decaying swing of the local position around its start (the punch curve); the x
// and y offsets are scaled by the perspective scale.
#include "framework/media/widgets/JQOffsetAnimation.h"

class PunchPosition : public JQOffsetAnimation {
 public:
  PunchPosition() : JQOffsetAnimation(ANIM_TYPE::PunchPosition, Channel::Position) {}

  using JQAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& target, const engine::Vector3& begin, const engine::Vector3& punchMagnitude,
             float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  // Around the current value.
  void Start(engine::GameObject& target, const engine::Vector3& punchMagnitude, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static PunchPosition* Do(engine::GameObject& target, const engine::Vector3& begin, const engine::Vector3& punchMagnitude,
                  float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static PunchPosition* Do(engine::GameObject& target, const engine::Vector3& punchMagnitude, float newDuration, float delay,
                  CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});

  float perspectiveScale = 1.0f;

 protected:
  engine::Vector3 Offset() override;
  void WaitDone() override;
};
