#pragma once
// AnimateFadeAlpha: fades the alpha of the subject's panel from `start` to `end`. The panel is
// found at the first played step; a subject without a panel changes nothing.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIPanel.h"
#include "framework/media/widgets/JQFloatAnimation.h"

class AnimateFadeAlpha : public JQFloatAnimation {
 public:
  AnimateFadeAlpha() : JQFloatAnimation(ANIM_TYPE::FadeAlpha) {}

  using JQFloatAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& target, ANIM_MODE mode, float begin, float destination,
             bool thisObjectOnly, Interpolator ease, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static AnimateFadeAlpha* Do(engine::GameObject& target, ANIM_MODE mode, float begin,
                              float destination, bool thisObjectOnly, Interpolator ease,
                              float newDuration, float delay, CompletionDelegate onStart = {},
                              CompletionDelegate onComplete = {});

  engine::Ref<UIPanel> rootPanel;
  bool onlyThisObject = false;

 protected:
  void StartInitial() override;
  void DoAnim() override;
  void _end() override;
};
