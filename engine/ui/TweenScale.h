#pragma once
// TweenScale: tweens the object's local scale (asking a table above to lay out again with
// updateTable).
#include "engine/core/Vector3.h"
#include "engine/ui/UITweener.h"

class TweenScale : public UITweener {
  ENGINE_COMPONENT(TweenScale, UITweener)

 public:
  engine::Vector3 from = engine::Vector3::one;
  engine::Vector3 to = engine::Vector3::one;
  bool updateTable = false;

  engine::Vector3 value() const;
  void set_value(const engine::Vector3& v);
  // Starts from the current value.
  static TweenScale& Begin(engine::GameObject& object, float duration,
                           const engine::Vector3& target);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
