#pragma once
// AnimateWhiteOut: blends the widgets of the subject's shader object toward a colour through the
// blend shader "YarrowAddon/ColorBlend" (its "_Color" and "_Amount"), the amount going from `start`
// to `end`. The custom shader group is applied at the first played step, pushing aside the group
// before it, and removed when the animation ends; a plain stop leaves it applied.
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/media/widgets/JQFloatAnimation.h"

class AnimateWhiteOut : public JQFloatAnimation {
 public:
  static constexpr const char* kShaderName = "YarrowAddon/ColorBlend";

  AnimateWhiteOut() : JQFloatAnimation(ANIM_TYPE::WhiteOut) {}
  ~AnimateWhiteOut() override;

  using JQFloatAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& target, ANIM_MODE mode, const engine::Color& blendColor,
             float begin, float destination, Interpolator ease, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static AnimateWhiteOut* Do(engine::GameObject& target, ANIM_MODE mode,
                             const engine::Color& blendColor, float begin, float destination,
                             Interpolator ease, float newDuration, float delay,
                             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});

  engine::Color color = engine::Color::white;
  int32_t mGroupID = -1;
  float mAmount = 0.0f;

 protected:
  void StartInitial() override;
  void DoAnim() override;
  void _end() override;

 private:
  void RemoveGroup();
};
