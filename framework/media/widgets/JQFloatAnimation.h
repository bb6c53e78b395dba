#pragma once
// JQFloatAnimation: the shared part of the JQ animations that ease one amount for a game object
// from `start` by `delta` to `end` and lay it on the object their own way (a panel's alpha, a
// shader's blend amount): the start, the restart and the repeats (mode By without restartOnRepeat
// goes on from the last end). Unlike JQValueAnimation, it never reads the amount back from the
// object: `start` stays what the start gave.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/media/widgets/JQAnimation.h"

class JQFloatAnimation : public JQAnimation {
 public:
  using JQAnimation::Start;
  // Starts a configured animation again from its start.
  void Start();
  engine::Object* GetSubject() const override { return subject.get(); }

  float start = 0.0f;
  float delta = 0.0f;
  float end = 0.0f;
  engine::Ref<engine::GameObject> subject;
  float temp = 0.0f;

 protected:
  using JQAnimation::JQAnimation;

  // Subject, mode, amounts and timing, then registration; a concrete class sets its own fields
  // first, as the start delegate may run here.
  void Begin(engine::GameObject& target, ANIM_MODE mode, float begin, float destination,
             Interpolator ease, float newDuration, float delay, CompletionDelegate onStart,
             CompletionDelegate onComplete);
  void LoopReset() override;
};
