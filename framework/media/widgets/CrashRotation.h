#pragma once
// CrashRotation: SmoothCrash on the local Euler angles: a sine per axis with an amplitude that falls
// linearly to 0 over the pass.
#include "framework/media/widgets/JQOffsetAnimation.h"

class CrashRotation : public JQOffsetAnimation {
 public:
  CrashRotation() : JQOffsetAnimation(ANIM_TYPE::CrashRotation, Channel::Rotation) { pingPong = false; }

  using JQAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& target, const engine::Vector3& begin, const engine::Vector3& swingMagnitude,
             const engine::Vector3& swingOscillations, float newDuration, float delay, CompletionDelegate onStart = {},
             CompletionDelegate onComplete = {});
  // Around the current value.
  void Start(engine::GameObject& target, const engine::Vector3& swingMagnitude, const engine::Vector3& swingOscillations,
             float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static CrashRotation* Do(engine::GameObject& target, const engine::Vector3& begin, const engine::Vector3& swingMagnitude,
                  const engine::Vector3& swingOscillations, float newDuration, float delay, CompletionDelegate onStart = {},
                  CompletionDelegate onComplete = {});
  static CrashRotation* Do(engine::GameObject& target, const engine::Vector3& swingMagnitude, const engine::Vector3& swingOscillations,
                  float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});

  static constexpr float PIx2 = 6.2831855f;

  engine::Vector3 oscillations;
  float invFactor = 0.0f;

 protected:
  engine::Vector3 Offset() override;
  void WaitDone() override;
};
