#pragma once
// ShakeRotation: swings the local Euler angles around their start by
// magnitude x sin(oscillations x progress x 2 pi), without decay.
#include "framework/media/widgets/JQOffsetAnimation.h"

class ShakeRotation : public JQOffsetAnimation {
 public:
  ShakeRotation() : JQOffsetAnimation(ANIM_TYPE::ShakeRotation, Channel::Rotation) { pingPong = false; }

  using JQAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& target, const engine::Vector3& begin, const engine::Vector3& swingMagnitude,
             float swingOscillations, float newDuration, float delay, CompletionDelegate onStart = {},
             CompletionDelegate onComplete = {});
  // Around the current value.
  void Start(engine::GameObject& target, const engine::Vector3& swingMagnitude, float swingOscillations,
             float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static ShakeRotation* Do(engine::GameObject& target, const engine::Vector3& begin, const engine::Vector3& swingMagnitude,
                  float swingOscillations, float newDuration, float delay, CompletionDelegate onStart = {},
                  CompletionDelegate onComplete = {});
  static ShakeRotation* Do(engine::GameObject& target, const engine::Vector3& swingMagnitude, float swingOscillations,
                  float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});

  static constexpr float PIx2 = 6.2831855f;

  float oscillations = 0.0f;

 protected:
  engine::Vector3 Offset() override;
  void WaitDone() override;
};
