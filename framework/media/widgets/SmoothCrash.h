#pragma once
// SmoothCrash: swings the local position around its start with a sine per axis (its own number of
// oscillations each) whose amplitude falls linearly to 0 over the pass; negative magnitudes and
// oscillations are drawn at random in [1, -value] per run.
#include "framework/media/widgets/JQOffsetAnimation.h"

class SmoothCrash : public JQOffsetAnimation {
 public:
  SmoothCrash() : JQOffsetAnimation(ANIM_TYPE::SmoothCrash, Channel::Position) { pingPong = false; }

  using JQAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& target, const engine::Vector3& begin, const engine::Vector3& swingMagnitude,
             const engine::Vector3& swingOscillations, float newDuration, float delay, CompletionDelegate onStart = {},
             CompletionDelegate onComplete = {});
  // Around the current value.
  void Start(engine::GameObject& target, const engine::Vector3& swingMagnitude, const engine::Vector3& swingOscillations,
             float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static SmoothCrash* Do(engine::GameObject& target, const engine::Vector3& begin, const engine::Vector3& swingMagnitude,
                  const engine::Vector3& swingOscillations, float newDuration, float delay, CompletionDelegate onStart = {},
                  CompletionDelegate onComplete = {});
  static SmoothCrash* Do(engine::GameObject& target, const engine::Vector3& swingMagnitude, const engine::Vector3& swingOscillations,
                  float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});

  static constexpr float PIx2 = 6.2831855f;

  engine::Vector3 oscillations;
  float invFactor = 0.0f;

 protected:
  engine::Vector3 Offset() override;
  void WaitDone() override;
};
