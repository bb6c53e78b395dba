#pragma once
// FadeSprite: fades the colour of a sprite widget (all four channels).
#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "framework/media/widgets/JQColorAnimation.h"

class FadeSprite
    : public JQColorAnimation<FadeSprite, JQAnimation::ANIM_TYPE::FadeSprite, UISprite> {
 public:
  engine::Ref<UISprite> sprite;

 private:
  friend JQColorAnimation;
  engine::Ref<UISprite>& Target() { return sprite; }
  const engine::Ref<UISprite>& Target() const { return sprite; }
  static UISprite* Find(engine::GameObject& subject) { return subject.GetComponent<UISprite>(); }
};
