#pragma once
// AnimateFadeAlpha: fades the alpha of the subject's panel from `start` to `end`. The panel is found
// at the first played step; a subject without a panel changes nothing.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIPanel.h"
#include "framework/media/widgets/JQAnimation.h"

class AnimateFadeAlpha : public JQAnimation {
 public:
  AnimateFadeAlpha() : JQAnimation(ANIM_TYPE::FadeAlpha) {}

  using JQAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& target, ANIM_MODE mode, float begin, float destination, bool thisObjectOnly,
             Interpolator ease, float newDuration, float delay, CompletionDelegate onStart = {},
             CompletionDelegate onComplete = {});
  // Starts a configured animation again from its start.
  void Start();
  static AnimateFadeAlpha* Do(engine::GameObject& target, ANIM_MODE mode, float begin, float destination,
                              bool thisObjectOnly, Interpolator ease, float newDuration, float delay,
                              CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  engine::Object* GetSubject() const override { return subject.get(); }

  engine::Ref<UIPanel> rootPanel;
  float start = 0.0f;
  float delta = 0.0f;
  float end = 0.0f;
  engine::Ref<engine::GameObject> subject;
  float temp = 0.0f;
  bool onlyThisObject = false;

 protected:
  void StartInitial() override;
  void DoAnim() override;
  void LoopReset() override;
  void _end() override;
};
