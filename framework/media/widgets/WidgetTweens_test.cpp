// The widget tweens: shader properties on a custom shader group, the tilt spring, the elliptical
// path, the spline curve and the rotation by angle vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/YarrowShader.h"
#include "framework/media/widgets/TweenCurve.h"
#include "framework/media/widgets/TweenEllipticalPath.h"
#include "framework/media/widgets/TweenRotationAngle.h"
#include "framework/media/widgets/TweenShader.h"
#include "framework/media/widgets/TweenTilt.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Shader;
using engine::Vector3;
using Type = TweenShader::ePropertyType;

void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-3f) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}

class TweenShaderTest : public ::testing::Test {
 protected:
  TweenShaderTest()
      : base(Shader::Register("Unlit/Transparent Colored")), glow(Shader::Register("Card/Glow")) {
    atlasMaterial.set_shader(&base);
    atlas.set_spriteMaterial(&atlasMaterial);
    atlas.AddSprite({"icon", 0, 0, 10, 10});
    sprite.set_atlas(&atlas);
    sprite.set_spriteName("icon");
  }
  ~TweenShaderTest() override {
    YarrowShader::DestroyCachedMaterials();
    YarrowShader::mCachedShader.clear();
    Shader::ResetRegistry();
  }
  float FloatOf(const TweenShader& tween, size_t i) const {
    return std::get<float>(tween.Properties()[i].m_Value);
  }

  engine::testing::Harness h{{.dt = 0.25f}};
  Shader& base;
  Shader& glow;
  Material atlasMaterial{nullptr};
  UIAtlas atlas{"cards"};
  GameObject& card = GameObject::Create("Card");
  UISprite& sprite = GameObject::Create("Art", &card.transform()).AddComponent<UISprite>();
};

TEST_F(TweenShaderTest, AFloatWithAMiddleSwitchesHalvesWithoutRescaling) {
  auto& tween = TweenShader::Begin(0, card, &sprite, 1.0f, &glow, true, true);
  tween.AddProperty("_Glow", Type::Float, 0.0f, 0.5f, 1.0f);
  tween.AddProperty("_Plain", Type::Float, 2.0f, 4.0f);
  tween.AddProperty("_Still", Type::StaticFloat, 7.0f, 9.0f);
  tween.AddProperty("_Tint", Type::Color, Color::black, Color::white);
  tween.Sample(0.5f, false);
  EXPECT_FLOAT_EQ(FloatOf(tween, 0), 0.25f);
  EXPECT_FLOAT_EQ(FloatOf(tween, 1), 3.0f);
  EXPECT_FLOAT_EQ(FloatOf(tween, 2), 7.0f);
  EXPECT_EQ(std::get<Color>(tween.Properties()[3].m_Value), Color(0.5f, 0.5f, 0.5f, 1));
  tween.Sample(0.5001f, false);
  EXPECT_NEAR(FloatOf(tween, 0), 0.75f, 1e-3f);
}

TEST_F(TweenShaderTest, ATimePropertyCountsFrameTimeAndWraps) {
  auto& tween = TweenShader::Begin(0, card, &sprite, 10.0f, &glow, true, true);
  tween.AddProperty("_Time", Type::Time, 0.0f, 2.0f);
  h.Frames(1);  // a frame's delta of 0.25 s
  tween.set_enabled(false);
  std::vector<float> values;
  for (int i = 0; i < 10; ++i) {
    tween.Sample(static_cast<float>(i % 3) / 2.0f, false);  // whatever the factor
    values.push_back(FloatOf(tween, 0));
  }
  // It grows by the frame time and falls back to the begin once past the end.
  int wraps = 0;
  for (size_t i = 1; i < values.size(); ++i) {
    EXPECT_LE(values[i], 2.0f);
    if (values[i] < values[i - 1]) {
      ++wraps;
      EXPECT_EQ(values[i], 0.0f);
    } else {
      EXPECT_FLOAT_EQ(values[i] - values[i - 1], 0.25f);
    }
  }
  EXPECT_EQ(wraps, 1);
}

TEST_F(TweenShaderTest, DrawnMaterialsOfTheShaderGetTheValues) {
  auto& tween = TweenShader::Begin(0, card, &sprite, 1.0f, &glow, true, true);
  tween.AddProperty("_Glow", Type::Float, 0.0f, 1.0f);
  tween.AddProperty("_Tint", Type::Color, Color::black, Color::red);
  int extra = 0;
  tween.SetRenderCallback([&](Material*) { ++extra; });
  tween.Sample(1.0f, false);
  EXPECT_GE(tween.GroupID(), 1);
  EXPECT_EQ(sprite.customShaderGroupID(), tween.GroupID());
  ASSERT_TRUE(sprite.onRender());
  Material glowing(&glow);
  Material other(&base);
  sprite.onRender()(&glowing);
  sprite.onRender()(&other);
  EXPECT_EQ(extra, 2);
  EXPECT_FLOAT_EQ(glowing.GetFloat("_Glow"), 1.0f);
  EXPECT_EQ(glowing.GetColor("_Tint"), Color::red);
  EXPECT_FLOAT_EQ(other.GetFloat("_Glow"), 0.0f);
}

TEST_F(TweenShaderTest, BeginningAgainRemovesTheGroupAndPropertiesFirst) {
  auto& tween = TweenShader::Begin(3, card, &sprite, 1.0f, &glow, true, true);
  tween.AddProperty("_Glow", Type::Float, 0.0f, 1.0f);
  tween.Sample(0.5f, false);
  int first = tween.GroupID();
  auto& again = TweenShader::Begin(3, card, &sprite, 1.0f, &glow, true, true);
  EXPECT_EQ(&again, &tween);
  EXPECT_TRUE(again.Properties().empty());
  EXPECT_EQ(again.GroupID(), 0);
  EXPECT_EQ(sprite.customShaderGroupID(), -1);
  again.Sample(0.5f, false);
  EXPECT_NE(again.GroupID(), first);
  auto& otherGroup = TweenShader::Begin(4, card, &sprite, 1.0f, &glow, true, true);
  EXPECT_NE(&otherGroup, &tween);
}

TEST_F(TweenShaderTest, TheGroupGoesAtTheEndUnlessKept) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy);
    auto& tween = TweenShader::Begin(0, card, std::vector<UIWidget*>{}, 1.0f, &glow, destroy, true);
    tween.AddProperty("_Glow", Type::Float, 0.0f, 1.0f);
    h.Frames(5);
    EXPECT_FALSE(tween.enabled());
    EXPECT_EQ(sprite.customShaderGroupID() == -1, destroy);  // every widget under the object
  }
}

TEST_F(TweenShaderTest, WithoutAShaderThereIsNoGroup) {
  auto& tween = TweenShader::Begin(0, card, &sprite, 1.0f, nullptr, true, true);
  tween.AddProperty("_Glow", Type::Float, 0.0f, 1.0f);
  tween.Sample(0.5f, false);
  EXPECT_EQ(tween.GroupID(), 0);
  EXPECT_EQ(sprite.customShaderGroupID(), -1);
}

// ---- Tilt ----

TEST(TweenTiltTest, ASidewaysMoveTiltsAndSpringsBack) {
  engine::testing::Harness h{{.dt = 1.0f / 60.0f}};
  GameObject& card = GameObject::Create("Card");
  card.transform().set_localEulerAngles({0, 30, 0});
  TweenTilt& tilt = TweenTilt::Instance(card);
  EXPECT_EQ(&TweenTilt::Instance(card), &tilt);
  h.Frames(1);
  card.transform().set_position({1, 0, 0});
  h.Frames(1);
  Vector3 angles = card.transform().localEulerAngles();
  EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, angles.z), -30.0f * std::pow(0.98f, 17.0f),
              1e-2f);  // 17 spring steps
  EXPECT_NEAR(angles.y, 30.0f, 1e-3f);
  h.Frames(15);
  EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(0.0f, card.transform().localEulerAngles().z)),
            1.0f);
  card.transform().set_position({3, 0, 0});
  h.Frames(1);
  tilt.set_enabled(false);
  ExpectNear({0, 30, 0}, card.transform().localEulerAngles());
}

// ---- Paths ----

TEST(TweenEllipticalPathTest, ItGoesRoundAtItsAngularSpeed) {
  for (bool clockwise : {true, false}) {
    SCOPED_TRACE(clockwise);
    engine::testing::Harness h{{.dt = 0.125f}};
    GameObject& object = GameObject::Create("Orbiter");
    auto& path = TweenEllipticalPath::Begin(object, 1.0f, {1, 2, 3}, 10.0f, 5.0f, engine::Mathf::PI,
                                            UITweener::Style::Once);
    path.m_DirClockwise = clockwise;
    h.Frames(1);
    EXPECT_EQ(path.style, UITweener::Style::Loop);
    Vector3 start = object.transform().localPosition();
    float angle = std::atan2((start.y - 2.0f) / 5.0f, (start.x - 1.0f) / 10.0f);
    h.Frames(4);  // half a second: a quarter turn
    float quarter = angle + (clockwise ? -0.5f : 0.5f) * engine::Mathf::PI;
    ExpectNear({1 + 10 * std::cos(quarter), 2 + 5 * std::sin(quarter), 3},
               object.transform().localPosition());
    h.Frames(12);  // two seconds in all: a full turn
    ExpectNear(start, object.transform().localPosition());
  }
}

TEST(TweenCurveTest, ItFollowsTheSplineThroughItsPoints) {
  engine::testing::Harness h;
  GameObject& object = GameObject::Create("Mover");
  auto& curve = TweenCurve::Begin(object, 1.0f, {{0, 0, 0}, {10, 0, 0}}, false,
                                  WQX_Easing::EasingType::Linear);
  EXPECT_FALSE(curve.useAnimationCurve);
  curve.Sample(0.5f, false);
  ExpectNear({5, 0, 0}, curve.value());
  auto& instant =
      TweenCurve::Begin(object, 0.0f, {{0, 0, 0}, {0, 8, 0}}, true, WQX_Easing::EasingType::Linear);
  EXPECT_FALSE(instant.enabled());
  ExpectNear({0, 8, 0}, object.transform().position());
  instant.points.clear();
  instant.Sample(0.0f, false);  // no points: no move
  ExpectNear({0, 8, 0}, object.transform().position());
}

TEST(TweenRotationAngleTest, ItTurnsThroughTheAnglesAsWritten) {
  engine::testing::Harness h;
  GameObject& object = GameObject::Create("Dial");
  auto& tween = object.AddComponent<TweenRotationAngle>();
  tween.from = {0, 0, 10};
  tween.to = {0, 0, 280};
  tween.Sample(0.5f, false);
  EXPECT_NEAR(object.transform().localEulerAngles().z, 145.0f, 1e-3f);  // not 325, the short way
  tween.Sample(1.0f, false);
  EXPECT_NEAR(object.transform().localEulerAngles().z, 280.0f, 1e-3f);
}

}  // namespace
