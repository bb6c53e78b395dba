#include "fx/devscenes/YarrowTest_Trajectory.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/UICamera.h"

namespace {

// Without way points the sprite flies straight from the begin to the end position, growing from
// nothing on both screen axes.
TEST(YarrowTest_TrajectoryTest, FliesFromBeginToEndWhileGrowing) {
  engine::testing::Harness harness;
  engine::GameObject& begin = engine::GameObject::Create("Begin");
  begin.transform().set_position(engine::Vector3(-100, 0, 0));
  engine::GameObject& end = engine::GameObject::Create("End");
  end.transform().set_position(engine::Vector3(100, 50, 0));
  auto& sprite = engine::GameObject::Create("Sprite").AddComponent<UISprite>();
  auto& test = engine::GameObject::Create("Test").AddComponent<YarrowTest_Trajectory>();
  test.m_BeginPosition = &begin;
  test.m_EndPosition = &end;
  test.m_Sprite = &sprite;
  test.PlayAnim();
  EXPECT_EQ(sprite.transform().position(), engine::Vector3(-100, 0, 0));
  harness.Frames(1);
  EXPECT_LT(sprite.transform().localScale().x, 1.0f);
  harness.Seconds(1.2f);
  EXPECT_NEAR(sprite.transform().position().x, 100, 1e-3f);
  EXPECT_NEAR(sprite.transform().position().y, 50, 1e-3f);
  EXPECT_EQ(sprite.transform().localScale(), engine::Vector3::one);
}

}  // namespace
