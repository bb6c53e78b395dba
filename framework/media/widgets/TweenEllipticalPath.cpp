/*
 * Moves an object around an ellipse by adding to an angle each update. Begin sets the shape and
 * speed, Start forces looping, and OnUpdate advances mAngle and places the object. The angle is
 * kept between updates and is not reset by Begin, so a tween begun again goes on from where it
 * was.
 */
#include "framework/media/widgets/TweenEllipticalPath.h"

#include <cmath>

#include "engine/time/Time.h"

TweenEllipticalPath& TweenEllipticalPath::Begin(engine::GameObject& object, float seconds,
                                                const engine::Vector3& center, float radiusX,
                                                float radiusY, float speed, Style playStyle) {
  TweenEllipticalPath& tween = UITweener::Prepare<TweenEllipticalPath>(object, seconds);
  tween.m_Center = center;
  tween.m_RadiusX = radiusX;
  tween.m_RadiusY = radiusY;
  tween.m_Speed = speed;
  tween.style = playStyle;
  tween.m_DirClockwise = true;
  tween.worldSpace = false;
  tween.JumpIfInstant();
  return tween;
}

// Replaces the style given to Begin.
void TweenEllipticalPath::Start() {
  style = Style::Loop;
  UITweener::Start();
}

void TweenEllipticalPath::OnUpdate(float /*factor*/, bool /*isFinished*/) {
  float sign = style == Style::PingPong && direction() == Direction::Reverse ? -1.0f : 1.0f;
  float step = sign * m_Speed * engine::Time::deltaTime();
  // At speed 2, a frame of 0.5 seconds lowers the angle by 1 radian when clockwise. Angle 0 lies
  // at m_Center.x + m_RadiusX.
  mAngle += m_DirClockwise ? -step : step;
  engine::Vector3 position(m_Center.x + m_RadiusX * std::cos(mAngle),
                           m_Center.y + m_RadiusY * std::sin(mAngle), m_Center.z);
  if (worldSpace) {
    transform().set_position(position);
  } else {
    transform().set_localPosition(position);
  }
}
