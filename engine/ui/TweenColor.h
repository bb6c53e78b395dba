#pragma once
// TweenColor: tweens the colour of the widget on its object.
#include "engine/core/Color.h"
#include "engine/ui/UITweener.h"

class TweenColor : public UITweener {
  ENGINE_COMPONENT(TweenColor, UITweener)

 public:
  engine::Color from = engine::Color::white;
  engine::Color to = engine::Color::white;

  engine::Color value() const;
  void set_value(const engine::Color& v);
  // Starts from the current value.
  static TweenColor& Begin(engine::GameObject& object, float duration, const engine::Color& target);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
