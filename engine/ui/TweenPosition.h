#pragma once
// TweenPosition: tweens the object's local position (or its world position with worldSpace).
#include "engine/core/Vector3.h"
#include "engine/ui/UITweener.h"

class TweenPosition : public UITweener {
  ENGINE_COMPONENT(TweenPosition, UITweener)

 public:
  engine::Vector3 from;
  engine::Vector3 to;
  bool worldSpace = false;

  engine::Vector3 value() const;
  void set_value(const engine::Vector3& v);
  // Starts from the current value.
  static TweenPosition& Begin(engine::GameObject& object, float duration,
                              const engine::Vector3& target);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
