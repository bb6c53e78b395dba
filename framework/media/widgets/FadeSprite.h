#pragma once
// FadeSprite: fades the colour of a sprite widget (all four channels).
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "framework/media/widgets/JQValueAnimation.h"

class FadeSprite : public JQValueAnimation<engine::Color> {
 public:
  FadeSprite() : JQValueAnimation(ANIM_TYPE::FadeSprite) {}

  using JQValueAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(UISprite& target, ANIM_MODE mode, const engine::Color& begin, const engine::Color& destination, Interpolator ease,
             float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  // From the current value.
  void Start(UISprite& target, ANIM_MODE mode, const engine::Color& destination, Interpolator ease, float newDuration,
             float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static FadeSprite* Do(UISprite& target, ANIM_MODE mode, const engine::Color& begin, const engine::Color& destination, Interpolator ease,
                  float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static FadeSprite* Do(UISprite& target, ANIM_MODE mode, const engine::Color& destination, Interpolator ease, float newDuration,
                  float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  engine::Object* GetSubject() const override { return sprite.get(); }

  engine::Ref<UISprite> sprite;

 protected:
  bool HasTarget() const override { return static_cast<bool>(sprite); }
  engine::Color Read() const override { return sprite->color(); }
  void Write(const engine::Color& value) override { sprite->set_color(value); }
};
