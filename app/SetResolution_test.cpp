#include "app/SetResolution.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/BootScene.h"
#include "engine/app/Screen.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"

namespace {

float Fov(float height, float distance) {
  return 2.0f * std::atan((height / 2.0f) / distance) * 57.29578f;
}

TEST(SetResolutionTest, TheRootAndTheCameraFitTheBaseResolution) {
  const struct {
    int width, height;
    int rootHeight;
    float effectiveHeight;
  } cases[] = {
      {1440, 960, 960, 960.0f},  // the base
      {1920, 960, 960, 960.0f},  // wider: the base height
      {720, 960, 960, 1920.0f},  // narrower: the screen's height, and a taller view
      {600, 500, 500, 1200.0f},  // narrower and lower
      {1000, 500, 960, 960.0f},  // lower but as wide as the base
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::testing::Harness h({.screenWidth = c.width, .screenHeight = c.height});
    BootScene::Objects scene = BootScene::Build();
    SetResolution& resolution = *scene.resolution;
    EXPECT_EQ(SetResolution::BASE_RESOLUTION, engine::Vector2(1440, 960));
    EXPECT_NEAR(SetResolution::BASE_FOV, Fov(960.0f, 1000.0f), 1e-3f);
    EXPECT_EQ(resolution.m_UIRoot->manualHeight, c.rootHeight);
    EXPECT_EQ(resolution.m_UIRoot->minimumHeight, c.rootHeight);
    engine::Camera& camera = *resolution.m_MainCamera;
    EXPECT_NEAR(camera.fieldOfView(), Fov(c.effectiveHeight, 1000.0f), 1e-2f);
    EXPECT_EQ(camera.clearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera.cullingMask() & (3 << 20), 0);
    EXPECT_FLOAT_EQ(camera.depth(), 10.0f);
    EXPECT_EQ(resolution.m_MainUICamera->eventReceiverMask & (3 << 20), 0);
  }
}

TEST(SetResolutionTest, TheSafeAreaGivesTheUnsafeStrips) {
  engine::testing::Harness h;
  BootScene::Objects scene = BootScene::Build();
  engine::Screen::SetSafeArea(engine::Rect(60, 40, 1300, 880));
  const engine::Vector3 topBottom = scene.resolution->GetSafeTopBottomMove();
  EXPECT_FLOAT_EQ(topBottom.x, 40.0f);
  EXPECT_FLOAT_EQ(topBottom.y, 40.0f);
  EXPECT_FLOAT_EQ(topBottom.z, 0.0f);
  EXPECT_FLOAT_EQ(scene.resolution->GetSafeLeftRightSize(), 80.0f);
}

TEST(SetResolutionTest, ABattleLayerGetsACameraOfItsOwnUntilItIsDestroyed) {
  engine::testing::Harness h;
  BootScene::Objects scene = BootScene::Build();
  engine::Camera* battle = scene.resolution->CloneCamera(SetResolution::LAYER_BATTLE_1,
                                                         SetResolution::CAMERA_DEPTH_BATTLE_1);
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->cullingMask(), 1 << 20);
  EXPECT_FLOAT_EQ(battle->depth(), 5.0f);
  EXPECT_EQ(battle->transform().localPosition(),
            scene.resolution->m_MainCamera->transform().localPosition());
  engine::Ref<engine::Camera> ref(battle);
  scene.resolution->DestroyCamera(battle);
  scene.resolution->DestroyCamera(nullptr);
  EXPECT_TRUE(ref);  // gone at the end of the frame
  h.Frames(1);
  EXPECT_FALSE(ref);
  scene.resolution->SetMainCameraClearFlag(engine::CameraClearFlags::Depth);
  EXPECT_EQ(scene.resolution->m_MainCamera->clearFlags(), engine::CameraClearFlags::Depth);
}

}  // namespace
