#pragma once
// TweenWidth: tweens the width of the widget on its object.

#include "engine/ui/UITweener.h"

class TweenWidth : public UITweener {
  ENGINE_COMPONENT(TweenWidth, UITweener)

 public:
  int from = 100;
  int to = 100;
  bool updateTable = false;

  int value() const;
  void set_value(int v);
  // Starts from the current value.
  static TweenWidth& Begin(engine::GameObject& object, float duration, int target);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
