// The camera mover, transform helpers, camera blur target and the touch tracker on a running
// headless engine.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/testing/Harness.h"
#include "framework/media/image/AndroidTouch.h"
#include "framework/media/image/WQX_Transform.h"
#include "framework/media/image/WQ_CameraEffect.h"
#include "framework/media/image/WQ_CameraMove.h"

namespace {

using engine::GameObject;
using engine::TouchPhase;
using engine::Vector3;

class CameraMoveTest : public ::testing::Test {
 protected:
  WQ_CameraMove& Mover(Vector3 start) {
    object.transform().set_position(start);
    auto& mover = object.AddComponent<WQ_CameraMove>();
    mover.m_UseTarget = false;
    return mover;
  }
  Vector3 Pos() const { return object.transform().position(); }

  engine::testing::Harness h;
  GameObject& object = GameObject::Create("BattleCamera");
};

TEST_F(CameraMoveTest, ReachesItsGoalGraduallyAndResetsToItsStart) {
  WQ_CameraMove& mover = Mover({10, 0, 5});
  EXPECT_FALSE(mover.enabled());  // off until told where to go
  h.Frames(90);
  EXPECT_EQ(Pos(), Vector3(10, 0, 5));
  mover.SetPosition({20, 4, 5});
  EXPECT_TRUE(mover.enabled());
  float last = Vector3::Distance(Pos(), {20, 4, 5});
  for (int i = 0; i < 20; ++i) {
    h.Frames(1);
    const float now = Vector3::Distance(Pos(), {20, 4, 5});
    EXPECT_LT(now, last) << "frame " << i;
    EXPECT_GT(now, 0.01f) << "frame " << i;
    last = now;
  }
  h.Seconds(3);
  EXPECT_LT(Vector3::Distance(Pos(), {20, 4, 5}), 0.01f);
  mover.ResetPosition(0.1f);
  EXPECT_EQ(mover.m_SmoothTime, 0.1f);
  h.Seconds(2);
  EXPECT_LT(Vector3::Distance(Pos(), {10, 0, 5}), 0.01f);
}

TEST_F(CameraMoveTest, LockedAxesStayAndUnsmoothedMovesJump) {
  WQ_CameraMove& mover = Mover({1, 2, 3});
  mover.m_LockX = true;
  mover.m_LockY = true;
  h.Seconds(1.5f);
  mover.SetPosition({9, 9, 9});
  h.Seconds(3);
  EXPECT_NEAR(Pos().x, 1, 1e-4f);  // the blend between positions rounds, nothing more
  EXPECT_NEAR(Pos().y, 2, 1e-4f);
  EXPECT_NEAR(Pos().z, 9, 0.01f);
  mover.m_UseSmoothing = false;
  mover.m_LockX = false;
  mover.SetPosition({-4, 0, 0});
  h.Frames(1);
  EXPECT_EQ(Pos(), Vector3(-4, 2, 0));
}

TEST_F(CameraMoveTest, FollowsATargetAndClearsWithoutOne) {
  WQ_CameraMove& mover = Mover({0, 0, 10});
  mover.m_UseTarget = true;
  mover.m_UseSmoothing = false;
  h.Seconds(1.5f);
  auto* target = &GameObject::Create("Hero").transform();
  target->set_position({3, 3, 10});
  mover.SetTarget(target);
  h.Frames(1);
  EXPECT_EQ(Pos(), Vector3(3, 3, 10));
  engine::Destroy(target->gameObject());
  h.Frames(2);
  EXPECT_FALSE(mover.enabled());
  EXPECT_EQ(Pos(), Vector3(0, 0, 10));  // back at the start
  mover.m_UseTarget = false;
  mover.SetPosition({5, 5, 5});
  h.Frames(1);
  mover.Clear();
  EXPECT_FALSE(mover.enabled());
  EXPECT_EQ(Pos(), Vector3(0, 0, 10));
  EXPECT_EQ(mover.m_Position, Vector3::zero);
}

TEST(WQX_TransformTest, UniformParentResetsTheChildAndTakesTheLayer) {
  engine::testing::Harness h;
  GameObject& parent = GameObject::Create("Parent");
  parent.set_layer(5);
  parent.transform().set_localScale({2, 2, 2});
  GameObject& child = GameObject::Create("Child", &parent.transform());
  GameObject& grandchild = GameObject::Create("Grandchild", &child.transform());
  child.transform().set_localPosition({4, 4, 4});
  child.transform().set_localScale({3, 3, 3});
  child.transform().set_localEulerAngles({0, 0, 45});
  WQX_Transform::SetUniformParent(child.transform(), parent.transform());
  EXPECT_EQ(child.transform().parent(), &parent.transform());
  EXPECT_EQ(child.transform().localPosition(), Vector3::zero);
  EXPECT_EQ(child.transform().localScale(), Vector3::one);
  EXPECT_EQ(child.transform().localEulerAngles(), Vector3::zero);
  EXPECT_EQ(child.layer(), 5);
  EXPECT_EQ(grandchild.layer(), 0);
  EXPECT_EQ(&WQX_Transform::GetRootTransform(grandchild.transform()), &parent.transform());
  EXPECT_EQ(&WQX_Transform::GetRootTransform(parent.transform()), &parent.transform());
}

TEST(WQX_TransformTest, PositionsKeepTheZOfTheSpaceBeingSet) {
  engine::testing::Harness h;
  GameObject& parent = GameObject::Create("Parent");
  parent.transform().set_position({0, 0, 100});
  GameObject& child = GameObject::Create("Child", &parent.transform());
  child.transform().set_localPosition({1, 1, 7});
  engine::Transform& t = child.transform();
  WQX_Transform::SetPosition(t, Vector3(5, 5, 0), true, true);
  EXPECT_EQ(t.localPosition(), Vector3(5, 5, 7));
  WQX_Transform::SetPosition(t, Vector3(6, 6, 0), false, true);
  EXPECT_EQ(t.position(), Vector3(6, 6, 107));
  WQX_Transform::SetPosition(t, engine::Vector2(2, 3), true, false);
  EXPECT_EQ(t.localPosition(), Vector3(2, 3, 0));
  WQX_Transform::AddPosition(t, {1, 1, 1}, false);
  EXPECT_EQ(t.position(), Vector3(3, 4, 101));
  WQX_Transform::AddPosition(t, {1, 0, 0}, true);
  EXPECT_EQ(t.localPosition(), Vector3(4, 4, 1));
}

TEST(WQX_TransformTest, InterpolatedMoves) {
  engine::testing::Harness h;
  engine::Transform& t = GameObject::Create("Mover").transform();
  const Vector3 begin{0, 0, 2};
  const Vector3 end{10, 20, 8};
  WQX_Transform::Linear(begin, end, 0.25f, t);
  EXPECT_EQ(t.localPosition(), Vector3(2.5f, 5, 3.5f));
  WQX_Transform::Linear(begin, end, 7, t);
  EXPECT_EQ(t.localPosition(), end);
  WQX_Transform::SinWaveX(begin, end, 0.5f, t, 1, 3);  // sin(pi / 2) = 1
  EXPECT_EQ(t.localPosition(), Vector3(3, 10, 2));
  WQX_Transform::SinWaveY(begin, end, 0.5f, t, 2, 3);  // sin(pi) = 0
  EXPECT_EQ(t.localPosition(), Vector3(5, 0, 2));
  WQX_Transform::Move2D(begin, end, 1, t, WQX_Transform::EASING_TYPE::ExponentialOut);
  const float eased = 1.0f - std::pow(2.0f, -10.0f);
  EXPECT_EQ(t.localPosition(), Vector3(10 * eased, 20 * eased, 2));
  WQX_Transform::Move2D(begin, end, 1, t, WQX_Transform::EASING_TYPE::Linear);
  EXPECT_EQ(t.localPosition(), begin);
  EXPECT_EQ(static_cast<int>(WQX_Transform::EASING_TYPE::ExponentialOut), 22);
  EXPECT_EQ(static_cast<int>(WQX_Transform::EASING_TYPE::SinusoidalOutIn), 40);
  EXPECT_EQ(static_cast<int>(WQX_Transform::EASING_TYPE::Switch), 42);
}

TEST(WQ_CameraEffectTest, BlurTargetsASmallTextureWithTheBlurMaterialWhenTheShaderExists) {
  engine::testing::Harness h;
  GameObject& object = GameObject::Create("Camera");
  auto& camera = object.AddComponent<engine::Camera>();
  auto& effect = object.AddComponent<WQ_CameraEffect>();
  effect.Blur();
  EXPECT_EQ(effect.BlurMaterial(), nullptr);  // no such shader in this build
  ASSERT_NE(camera.targetTexture(), nullptr);
  EXPECT_EQ(camera.targetTexture()->width(), 128);
  EXPECT_EQ(camera.targetTexture()->height(), 128);
  engine::Shader& blur = engine::Shader::Register("Hidden/FastBlur");
  effect.Blur();
  ASSERT_NE(effect.BlurMaterial(), nullptr);
  engine::Material* kept = effect.BlurMaterial();
  EXPECT_EQ(kept->shader(), &blur);
  effect.Blur();
  EXPECT_EQ(effect.BlurMaterial(), kept);
  engine::Shader::ResetRegistry();
}

class AndroidTouchTest : public ::testing::Test {
 protected:
  ~AndroidTouchTest() override { AndroidTouch::Reset(); }
  void Touch(int finger, TouchPhase phase, float x = 0, float y = 0) {
    touch.OnTouch(0, finger, 1, static_cast<int>(phase), x, y);
  }
  TouchPhase PhaseAt(int index) const { return touch.GetTouch(index)->phase(); }

  engine::testing::Harness h;  // screen 1440 x 960
  AndroidTouch& touch = AndroidTouch::instance();
};

TEST_F(AndroidTouchTest, BeganShowsForOneFrameAndEndedTouchesLeave) {
  Touch(7, TouchPhase::Began, 100, 60);
  ASSERT_EQ(touch.touchCount(), 1);
  EXPECT_EQ(touch.GetTouch(0)->fingerId, 7);
  EXPECT_EQ(touch.GetTouch(0)->position, engine::Vector2(100, 900));
  Touch(7, TouchPhase::Moved);
  EXPECT_EQ(PhaseAt(0), TouchPhase::Began);  // until the frame step
  touch.Update();
  EXPECT_EQ(PhaseAt(0), TouchPhase::Moved);
  Touch(7, TouchPhase::Stationary);
  EXPECT_EQ(PhaseAt(0), TouchPhase::Stationary);
  Touch(7, TouchPhase::Ended);
  Touch(7, TouchPhase::Moved);
  EXPECT_EQ(PhaseAt(0), TouchPhase::Ended);
  touch.Update();
  EXPECT_EQ(touch.touchCount(), 0);
}

TEST_F(AndroidTouchTest, MultiTouchDecidesWhetherASecondFingerCounts) {
  Touch(1, TouchPhase::Began);
  Touch(2, TouchPhase::Began);
  EXPECT_EQ(touch.touchCount(), 1);
  Touch(3, TouchPhase::Moved);  // an untracked finger that moves is added
  EXPECT_EQ(touch.touchCount(), 2);
  EXPECT_EQ(touch.GetTouch(1)->fingerId, 3);
  touch.AllowMultiTouch(true);
  Touch(2, TouchPhase::Began);
  EXPECT_EQ(touch.touchCount(), 3);
  EXPECT_EQ(touch.GetTouch(3), nullptr);
  EXPECT_EQ(h.log().Count(engine::LogType::Error), 1);
  AndroidTouch::Reset();
  EXPECT_EQ(AndroidTouch::instance().touchCount(), 0);
}

}  // namespace
