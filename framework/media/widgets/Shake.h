#pragma once
// Shake: swings the local position around its start by magnitude x sin(oscillations x progress x 2 pi),
// without decay; negative magnitudes and oscillations are drawn at random in [1, -value] per run.
#include "framework/media/widgets/JQOffsetAnimation.h"

class Shake : public JQOffsetAnimation {
 public:
  Shake() : JQOffsetAnimation(ANIM_TYPE::Shake, Channel::Position) { pingPong = false; }

  using JQAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& target, const engine::Vector3& begin, const engine::Vector3& swingMagnitude,
             float swingOscillations, float newDuration, float delay, CompletionDelegate onStart = {},
             CompletionDelegate onComplete = {});
  // Around the current value.
  void Start(engine::GameObject& target, const engine::Vector3& swingMagnitude, float swingOscillations,
             float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static Shake* Do(engine::GameObject& target, const engine::Vector3& begin, const engine::Vector3& swingMagnitude,
                  float swingOscillations, float newDuration, float delay, CompletionDelegate onStart = {},
                  CompletionDelegate onComplete = {});
  static Shake* Do(engine::GameObject& target, const engine::Vector3& swingMagnitude, float swingOscillations,
                  float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});

  static constexpr float PIx2 = 6.2831855f;

  float oscillations = 0.0f;
  float scale = 1.0f;

 protected:
  engine::Vector3 Offset() override;
  void WaitDone() override;
};
