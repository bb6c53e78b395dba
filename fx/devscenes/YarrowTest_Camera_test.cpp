/*
 * Calls the click handler directly after setting the last world position by hand, so no camera
 * mover or real click is needed, and expects the target at exactly that point.
 */
#include "fx/devscenes/YarrowTest_Camera.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/UICamera.h"

namespace {

TEST(YarrowTest_CameraTest, BackgroundClickMovesTheCameraTarget) {
  engine::testing::Harness harness;
  engine::GameObject& target = engine::GameObject::Create("Target");
  auto& test = engine::GameObject::Create("Test").AddComponent<YarrowTest_CameraSmoothMove>();
  test.m_TargetTransform = &target;
  UICamera::lastWorldPosition = engine::Vector3(3, 4, 0);
  test.OnBackgrounClicked();
  EXPECT_EQ(target.transform().position(), engine::Vector3(3, 4, 0));
}

}  // namespace
