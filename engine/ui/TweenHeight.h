#pragma once
// TweenHeight: tweens the height of the widget on its object.

#include "engine/ui/UITweener.h"

class TweenHeight : public UITweener {
  ENGINE_COMPONENT(TweenHeight, UITweener)

 public:
  int from = 100;
  int to = 100;
  bool updateTable = false;

  int value() const;
  void set_value(int v);
  // Starts from the current value.
  static TweenHeight& Begin(engine::GameObject& object, float duration, int target);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
