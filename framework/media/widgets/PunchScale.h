#pragma once
// PunchScale: a decaying swing of the local scale. From a transition element it starts from the unit
// scale (1, 1, 1), which it sets at once.
#include "framework/media/widgets/JQOffsetAnimation.h"

class PunchScale : public JQOffsetAnimation {
 public:
  PunchScale() : JQOffsetAnimation(ANIM_TYPE::PunchScale, Channel::Scale) {}

  using JQAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& target, const engine::Vector3& begin, const engine::Vector3& punchMagnitude,
             float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  // Around the current value.
  void Start(engine::GameObject& target, const engine::Vector3& punchMagnitude, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static PunchScale* Do(engine::GameObject& target, const engine::Vector3& begin, const engine::Vector3& punchMagnitude,
                  float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static PunchScale* Do(engine::GameObject& target, const engine::Vector3& punchMagnitude, float newDuration, float delay,
                  CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});

 protected:
  engine::Vector3 Offset() override;
  void WaitDone() override;
};
