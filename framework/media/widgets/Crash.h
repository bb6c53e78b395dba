#pragma once
// Crash: a decaying random shake of the local position: each step puts every axis at start plus a
// random offset within +-magnitude x (1 - progress), so the shake dies down to the centre. The
// centre is where the object stands when the delay ends. Negative magnitudes are drawn at random
// in [1, -value] per run.
#include "framework/media/widgets/JQOffsetAnimation.h"

class Crash : public JQOffsetAnimation {
 public:
  Crash() : JQOffsetAnimation(ANIM_TYPE::Crash, Channel::Position) { pingPong = false; }

  using JQAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& target, const engine::Vector3& begin,
             const engine::Vector3& crashMagnitude, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  // Around the current local position.
  static Crash* Do(engine::GameObject& target, const engine::Vector3& crashMagnitude,
                   float newDuration, float delay, CompletionDelegate onStart = {},
                   CompletionDelegate onComplete = {});

  engine::Vector3 tempMag;

 protected:
  engine::Vector3 Offset() override;
  void WaitDone() override;
};
