// A tilt leans its object while it moves sideways and stands it upright again; a sleeping one
// turns itself off once upright and still, and leans again when woken by a move.
#include "framework/media/widgets/TweenTilt.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace {

float Lean(const engine::GameObject& object) {
  const float z = object.transform().localEulerAngles().z;
  return std::fabs(z > 180.0f ? z - 360.0f : z);
}

TEST(TweenTiltTest, LeansWhileMovingAndSleepsOnlyWhenAskedOnceUpright) {
  for (const bool sleeps : {false, true}) {
    SCOPED_TRACE(sleeps ? "sleeping" : "always on");
    engine::testing::Harness h;
    engine::GameObject& object = engine::GameObject::Create("Seller");
    TweenTilt& tilt = TweenTilt::Instance(object);
    tilt.m_SleepWhenUpright = sleeps;
    h.Frames(3);
    EXPECT_EQ(tilt.enabled(), !sleeps) << "still and upright";
    tilt.set_enabled(true);  // the owner saw it move
    for (int i = 0; i < 3; ++i) {
      object.transform().set_localPosition(object.transform().localPosition() +
                                           engine::Vector3(4, 0, 0));
      h.Frames(1);
    }
    EXPECT_GT(Lean(object), 1.0f) << "moving sideways leans it";
    EXPECT_TRUE(tilt.enabled());
    h.Seconds(3.0f);
    EXPECT_LT(Lean(object), 0.01f) << "upright again";
    EXPECT_EQ(tilt.enabled(), !sleeps);
  }
}

}  // namespace
