#include "fx/devscenes/YarrowTest_Trajectory.h"

#include "engine/core/Rect.h"
#include "engine/ui/TweenScale.h"
#include "framework/media/widgets/TweenCurve.h"

void YarrowTest_Trajectory::OnGUI() {
  if (engine::GUI::Button(engine::Rect(10, 10, 100, 50), "Play Anim")) PlayAnim();
}

void YarrowTest_Trajectory::PlayAnim() {
  UISprite* sprite = m_Sprite.get();
  engine::GameObject* begin = m_BeginPosition.get();
  engine::GameObject* end = m_EndPosition.get();
  if (sprite == nullptr || begin == nullptr || end == nullptr) return;
  engine::GameObject& object = sprite->gameObject();
  object.transform().set_position(begin->transform().position());
  std::vector<engine::Vector3> points = {begin->transform().position()};
  for (const auto& point : m_Points) {
    if (point.get() != nullptr) points.push_back(point->transform().position());
  }
  points.push_back(end->transform().position());
  TweenScale& grow = TweenScale::Begin(object, m_ScaleDuration, engine::Vector3::one);
  grow.from = engine::Vector3(0, 0, 1);
  TweenCurve::Begin(object, m_Duration, std::move(points), true,
                    WQX_Easing::EasingType::CubicEaseOut);
}
