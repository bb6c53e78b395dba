/*
 * Checks the camera's viewport maths, its matrices, the list of enabled cameras and what a copy
 * takes over. The screen size is global, so the fixture sets it to 1440 by 960 before each test
 * and resets it afterwards. Many expected numbers follow from that size: the aspect is 1.5 and the
 * middle pixel is (720, 480).
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() { Screen::SetSize(1440, 960); }
  ~CameraTest() override { Screen::Reset(); }

  Camera& MakeCamera(const char* name) { return GameObject::Create(name).AddComponent<Camera>(); }

  testing::Harness h_;
};

TEST_F(CameraTest, PixelRectFollowsTheViewportOverTheScreenOrTheTarget) {
  Camera& camera = MakeCamera("Main");
  EXPECT_EQ(camera.pixelRect(), Rect(0, 0, 1440, 960));
  EXPECT_FLOAT_EQ(camera.aspect(), 1.5f);
  camera.set_rect({0.25f, 0.5f, 0.5f, 0.75f});  // the part beyond the top edge is cut off
  EXPECT_EQ(camera.pixelRect(), Rect(360, 480, 720, 480));
  camera.set_pixelRect({0, 0, 720, 240});
  // 240 of 960 pixels is 0.25. The fraction is what stays, so the 200 by 100 target below gives a
  // viewport of 100 by 25 pixels.
  EXPECT_EQ(camera.rect(), Rect(0, 0, 0.5f, 0.25f));
  RenderTexture target(200, 100, 24);
  camera.set_targetTexture(&target);
  EXPECT_EQ(camera.pixelWidth(), 100);
  EXPECT_EQ(camera.pixelHeight(), 25);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripForBothProjections) {
  Camera& camera = MakeCamera("Main");
  // The camera is both moved and turned, so applying offset and rotation in the wrong order would
  // show up.
  camera.transform().set_position({1, 2, -10});
  camera.transform().set_eulerAngles({0, 30, 0});
  for (bool ortho : {false, true}) {
    camera.set_orthographic(ortho);
    camera.set_orthographicSize(3);
    // The points cover the centre, two opposite corners and an off-centre pixel, at distances from
    // 0.5 to 42. The distance has to survive in both projections, although an orthographic view
    // has the same size at each distance.
    for (const Vector3& screen : {Vector3(720, 480, 10), Vector3(0, 0, 5), Vector3(1440, 960, 0.5f),
                                  Vector3(100, 900, 42)}) {
      const Vector3 world = camera.ScreenToWorldPoint(screen);
      const Vector3 back = camera.WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, screen.x, 1e-2) << ortho;
      EXPECT_NEAR(back.y, screen.y, 1e-2) << ortho;
      EXPECT_NEAR(back.z, screen.z, 1e-4) << ortho;
    }
  }
}

TEST_F(CameraTest, FieldOfViewSpansTheViewportHeight) {
  // With the distance d and the base height H, a field of view of 2 atan((H / 2) / d) puts the
  // points H / 2 above and below the axis on the viewport's top and bottom edges.
  Camera& camera = MakeCamera("Main");
  const float d = 800.0f, height = 960.0f;
  // The slope is 480 / 800 = 0.6, which makes a field of view of about 61.9 degrees; 57.29578
  // turns radians into degrees.
  camera.set_fieldOfView(2.0f * std::atan(height / 2.0f / d) * 57.29578f);
  EXPECT_NEAR(camera.WorldToViewportPoint({0, height / 2, d}).y, 1.0f, 1e-4);
  EXPECT_NEAR(camera.WorldToViewportPoint({0, -height / 2, d}).y, 0.0f, 1e-4);
  // The half width at this distance is 480 * 1.5 = 720, so the point lies on the right edge.
  EXPECT_NEAR(camera.WorldToScreenPoint({720, 0, d}).x, 1440.0f, 1e-1);  // aspect 1.5
  // The middle of the top edge, so the ray rises by the same 0.6 per unit ahead.
  const Ray ray = camera.ScreenPointToRay({720, 960, 0});
  EXPECT_NEAR(ray.origin.z, camera.nearClipPlane(), 1e-4);
  EXPECT_NEAR(ray.direction.y / ray.direction.z, height / 2 / d, 1e-4);
  camera.set_orthographic(true);
  // An off-centre pixel still gives the plain forward direction, because orthographic rays do not
  // spread.
  EXPECT_EQ(camera.ScreenPointToRay({10, 10, 0}).direction, Vector3::forward);
}

TEST_F(CameraTest, MatricesMapTheForwardAxisToNegativeViewZ) {
  Camera& camera = MakeCamera("Main");
  camera.transform().set_position({0, 0, -5});
  // From z -5 to z 5 is 10 units ahead, which the view matrix turns into -10.
  const Vector3 view = camera.worldToCameraMatrix().MultiplyPoint3x4({0, 0, 5});
  EXPECT_EQ(view, Vector3(0, 0, -10));
  const Vector3 ndc = camera.projectionMatrix().MultiplyPoint(view);
  EXPECT_NEAR(ndc.x, 0.0f, 1e-6);
  // With the default clip planes of 0.3 and 1000, a distance of 10 lands at about 0.94: depth is
  // far from linear, and most of the range is used up close to the camera.
  EXPECT_GT(ndc.z, -1.0f);
  EXPECT_LT(ndc.z, 1.0f);
}

TEST_F(CameraTest, AllCamerasAreTheEnabledOnesByDepth) {
  // Created first but with the highest depth, so creation order would put it in the wrong place.
  Camera& ui = MakeCamera("UI");
  ui.set_depth(10);
  Camera& battle1 = MakeCamera("Battle1");
  battle1.set_depth(5);
  Camera& battle2 = MakeCamera("Battle2");
  battle2.set_depth(6);
  Camera& off = MakeCamera("Off");
  off.set_enabled(false);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&battle1, &battle2, &ui}));
  // Deactivating the object takes its camera off the list just as disabling the component does.
  battle2.gameObject().SetActive(false);
  EXPECT_EQ(Camera::allCamerasCount(), 2);
  EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(CameraTest, CopyKeepsSettingsButNotCommandBuffers) {
  Camera& camera = MakeCamera("Main");
  camera.set_depth(10);
  camera.set_cullingMask(~((1 << 20) | (1 << 21)));
  camera.set_eventMask(1 << 5);
  camera.set_clearFlags(CameraClearFlags::SolidColor);
  camera.set_fieldOfView(42);
  CommandBuffer buffer;
  camera.AddCommandBuffer(CameraEvent::AfterImageEffectsOpaque, buffer);
  // Calls the copy constructor directly, which tests the copied fields without the object cloning
  // used in the next test.
  const Camera copy(camera);
  EXPECT_EQ(copy.depth(), 10);
  EXPECT_EQ(copy.cullingMask(), camera.cullingMask());
  EXPECT_EQ(copy.eventMask(), 1 << 5);
  EXPECT_EQ(copy.clearFlags(), CameraClearFlags::SolidColor);
  EXPECT_EQ(copy.fieldOfView(), 42);
  EXPECT_EQ(copy.commandBufferCount(), 0);
  EXPECT_EQ(camera.commandBufferCount(), 1);
  // Each event has its own list, so the removal must name the event the buffer was added for.
  camera.RemoveCommandBuffer(CameraEvent::AfterImageEffectsOpaque, buffer);
  EXPECT_EQ(camera.commandBufferCount(), 0);
}

TEST_F(CameraTest, AnInstantiatedCameraObjectRendersAsAnotherCamera) {
  Camera& main = MakeCamera("Main");
  main.set_depth(10);
  GameObject& clone = Instantiate(main.gameObject(), main.transform().parent());
  Camera* copy = clone.GetComponent<Camera>();
  ASSERT_NE(copy, nullptr);
  // Changing the copy after cloning shows that the two share no settings: the original keeps its
  // mask of -1. The copy also sorts first by its lower depth, though it was created later.
  copy->set_depth(5);
  copy->set_cullingMask(1 << 20);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{copy, &main}));
  EXPECT_EQ(main.cullingMask(), -1);
}

}  // namespace
}  // namespace engine
