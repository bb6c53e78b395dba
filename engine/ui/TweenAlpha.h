#pragma once
// TweenAlpha: tweens the alpha of the rect (widget or panel) on its object.
#include "engine/ui/UITweener.h"

class UIRect;

class TweenAlpha : public UITweener {
  ENGINE_COMPONENT(TweenAlpha, UITweener)

 public:
  float from = 1.0f;
  float to = 1.0f;

  float value() const;
  void set_value(float v);
  // Starts from the current alpha.
  static TweenAlpha& Begin(engine::GameObject& object, float duration, float alpha);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
