#pragma once
// TweenEllipticalPath: a widget tween that moves its object around an ellipse at a constant angular
// speed (radians per second of scaled time), clockwise unless switched; the factor is not used. It
// loops from its start on.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UITweener.h"

class TweenEllipticalPath : public UITweener {
  ENGINE_COMPONENT(TweenEllipticalPath, UITweener)

 public:
  // The object's path tween (added when missing) set up and started; a duration of 0 or less
  // samples the end at once and switches the tween off.
  static TweenEllipticalPath& Begin(engine::GameObject& object, float seconds,
                                    const engine::Vector3& center, float radiusX, float radiusY,
                                    float speed, Style playStyle);

  engine::Vector3 m_Center;
  float m_RadiusX = 10.0f;
  float m_RadiusY = 10.0f;
  float m_Speed = 1.0f;
  bool m_DirClockwise = true;
  bool worldSpace = false;

 protected:
  void Start() override;
  void OnUpdate(float factor, bool isFinished) override;

 private:
  float mAngle = 0.0f;
};
