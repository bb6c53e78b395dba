#pragma once
// AnimateWhiteOut: blends the widgets of the subject's shader object toward a colour through the
// blend shader "YarrowAddon/ColorBlend" (its "_Color" and "_Amount"), the amount going from `start`
// to `end`. The custom shader group is applied at the first played step, pushing aside the group
// before it, and removed when the animation ends; a plain stop leaves it applied.
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/media/widgets/JQAnimation.h"

class AnimateWhiteOut : public JQAnimation {
 public:
  static constexpr const char* kShaderName = "YarrowAddon/ColorBlend";

  AnimateWhiteOut() : JQAnimation(ANIM_TYPE::WhiteOut) {}
  ~AnimateWhiteOut() override;

  using JQAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& target, ANIM_MODE mode, const engine::Color& blendColor, float begin,
             float destination, Interpolator ease, float newDuration, float delay, CompletionDelegate onStart = {},
             CompletionDelegate onComplete = {});
  // Starts a configured animation again from its start.
  void Start();
  static AnimateWhiteOut* Do(engine::GameObject& target, ANIM_MODE mode, const engine::Color& blendColor,
                             float begin, float destination, Interpolator ease, float newDuration, float delay,
                             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  engine::Object* GetSubject() const override { return subject.get(); }

  engine::Color color = engine::Color::white;
  float start = 0.0f;
  float delta = 0.0f;
  float end = 0.0f;
  engine::Ref<engine::GameObject> subject;
  float temp = 0.0f;
  int32_t mGroupID = -1;
  float mAmount = 0.0f;

 protected:
  void StartInitial() override;
  void DoAnim() override;
  void LoopReset() override;
  void _end() override;

 private:
  void RemoveGroup();
};
