#pragma once
// AnimateSpriteSize: animates the width (x) and height (y) of the subject's sprite widget, in whole
// units (truncated), times the perspective scale. useRound rounds the ends and every step away from
// zero; a locked axis is never changed, also at the end.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "framework/media/widgets/JQValueAnimation.h"

class AnimateSpriteSize : public JQValueAnimation<engine::Vector3> {
 public:
  AnimateSpriteSize() : JQValueAnimation(ANIM_TYPE::SpriteSize) {}

  using JQValueAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& target, ANIM_MODE mode, const engine::Vector3& begin,
             const engine::Vector3& destination, Interpolator ease, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static AnimateSpriteSize* Do(engine::GameObject& target, ANIM_MODE mode,
                               const engine::Vector3& begin, const engine::Vector3& destination,
                               Interpolator ease, float newDuration, float delay,
                               CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  // From the sprite's current width and height.
  static AnimateSpriteSize* Do(engine::GameObject& target, ANIM_MODE mode,
                               const engine::Vector3& destination, Interpolator ease,
                               float newDuration, float delay, CompletionDelegate onStart = {},
                               CompletionDelegate onComplete = {});
  engine::Object* GetSubject() const override { return subject.get(); }

  engine::Ref<engine::GameObject> subject;
  engine::Ref<UISprite> sprite;
  bool lockValX = false;
  bool lockValY = false;
  float perspectiveScale = 1.0f;
  bool useRound = false;

 protected:
  bool HasTarget() const override { return static_cast<bool>(sprite); }
  // The sprite's size without the perspective scale.
  engine::Vector3 Read() const override;
  void Write(const engine::Vector3& value) override;
  void DoAnim() override;

 private:
  static AnimateSpriteSize& Take();
};
