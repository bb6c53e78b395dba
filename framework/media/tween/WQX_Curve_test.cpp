// Curve mathematics: Catmull-Rom through points (plain, constant speed, derivative), Bezier
// segments, the spline that picks its curve by the number of points, and moving along it.
#include "framework/media/tween/WQX_Curve.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/testing/Harness.h"

namespace {

using engine::Vector3;
using Ease = WQX_Easing::EasingType;

void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-4f) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}

const std::vector<Vector3> kFour = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 0, 2}};

TEST(WQX_CurveTest, CatmullRomPassesItsInnerPointsWithTheUniformWeights) {
  const Vector3 &a = kFour[0], &b = kFour[1], &c = kFour[2], &d = kFour[3];
  ExpectNear(b, WQX_Curve::CRSpline::Interp(kFour, 0.0f));
  ExpectNear(c, WQX_Curve::CRSpline::Interp(kFour, 1.0f));
  ExpectNear(0.5625f * (b + c) - 0.0625f * (a + d), WQX_Curve::CRSpline::Interp(kFour, 0.5f));
  // Beyond the end the last section goes on.
  Vector3 beyond = WQX_Curve::CRSpline::Interp(kFour, 1.2f);
  EXPECT_GT(Vector3::Distance(beyond, c), 0.1f);
  EXPECT_THROW(WQX_Curve::CRSpline::Interp(std::vector<Vector3>{a, b, c}, 0.5f),
               std::invalid_argument);
}

TEST(WQX_CurveTest, VelocityIsTheDerivativeAlongTheSection) {
  const std::vector<Vector3> six = {{0, 0, 0}, {1, 1, 0}, {2, 3, 0},
                                    {4, 3, 1}, {5, 1, 1}, {7, 0, 0}};
  const float sections = 3.0f;
  for (float t : {0.1f, 0.45f, 0.8f}) {
    const float h = 1e-3f;
    Vector3 slope =
        (WQX_Curve::CRSpline::Interp(six, t + h) - WQX_Curve::CRSpline::Interp(six, t - h)) /
        (2 * h);
    ExpectNear(slope / sections, WQX_Curve::CRSpline::Velocity(six, t), 2e-2f);
  }
}

TEST(WQX_CurveTest, ConstantSpeedCoversEveryChordByItsShareOfTheLength) {
  // A wrapped straight path whose chords are 1, 1, 4 and 4 long.
  std::vector<Vector3> path = WQX_Curve::Spline::Wrap(
      std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {6, 0, 0}, {10, 0, 0}});
  ExpectNear({0, 0, 0}, WQX_Curve::CRSpline::InterpConstantSpeed(path, 0.0f));
  ExpectNear({10, 0, 0}, WQX_Curve::CRSpline::InterpConstantSpeed(path, 1.0f));
  ExpectNear({2, 0, 0}, WQX_Curve::CRSpline::InterpConstantSpeed(path, 0.2f));
  // Inside the last chord, not yet at its end.
  float late = WQX_Curve::CRSpline::InterpConstantSpeed(path, 0.95f).x;
  EXPECT_GT(late, 8.5f);
  EXPECT_LT(late, 9.9f);
  float previous = -1.0f;
  for (int i = 0; i <= 50; ++i) {
    float x = WQX_Curve::CRSpline::InterpConstantSpeed(path, i / 50.0f).x;
    EXPECT_GE(x, previous - 1e-4f) << "at " << i / 50.0f;
    previous = x;
  }
}

TEST(WQX_CurveTest, ConstantSpeedOverARepeatedPointStaysOnIt) {
  // The first chord searched has no length: its share of the curve is the single point 0.
  std::vector<Vector3> path = WQX_Curve::Spline::Wrap(
      std::vector<Vector3>{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}});
  ExpectNear({0, 0, 0}, WQX_Curve::CRSpline::InterpConstantSpeed(path, 0.0f));
  ExpectNear({3, 0, 0}, WQX_Curve::CRSpline::InterpConstantSpeed(path, 0.5f), 0.1f);
}

TEST(WQX_CurveTest, BezierSegments) {
  Vector3 st(0, 0, 0), en(4, 0, 0), c1(1, 2, 0), c2(3, 2, 0);
  ExpectNear(st, WQX_Curve::CubicBez::Interp(st, en, c1, c2, 0.0f));
  ExpectNear(en, WQX_Curve::CubicBez::Interp(st, en, c1, c2, 1.0f));
  ExpectNear((st + 3.0f * c1 + 3.0f * c2 + en) / 8.0f,
             WQX_Curve::CubicBez::Interp(st, en, c1, c2, 0.5f));
  ExpectNear((st + 2.0f * c1 + en) / 4.0f, WQX_Curve::QuadBez::Interp(st, en, c1, 0.5f));
  const float h = 1e-3f;
  for (float t : {0.2f, 0.7f}) {
    ExpectNear((WQX_Curve::CubicBez::Interp(st, en, c1, c2, t + h) -
                WQX_Curve::CubicBez::Interp(st, en, c1, c2, t - h)) /
                   (2 * h),
               WQX_Curve::CubicBez::Velocity(st, en, c1, c2, t), 1e-2f);
    ExpectNear((WQX_Curve::QuadBez::Interp(st, en, c1, t + h) -
                WQX_Curve::QuadBez::Interp(st, en, c1, t - h)) /
                   (2 * h),
               WQX_Curve::QuadBez::Velocity(st, en, c1, t), 1e-2f);
  }
}

TEST(WQX_CurveTest, SplinePicksItsCurveByTheNumberOfPoints) {
  Vector3 p0(0, 0, 0), p1(2, 4, 0), p2(4, 0, 0), p3(6, 4, 0), p4(8, 0, 0);
  using S = WQX_Curve::Spline;
  ExpectNear(Vector3::zero, S::Interp(std::vector<Vector3>{}, 0.5f, Ease::Linear));
  ExpectNear(p1, S::Interp(std::vector<Vector3>{p1}, 0.5f, Ease::Linear));
  ExpectNear({1, 2, 0}, S::Interp(std::vector<Vector3>{p0, p1}, 0.5f, Ease::Linear));
  ExpectNear(p1, S::Interp(std::vector<Vector3>{p0, p1}, 2.0f, Ease::Linear));
  // Three points: through the ends, pulled toward the middle one.
  std::vector<Vector3> three = {p0, p1, p2};
  ExpectNear(p0, S::Interp(three, 0.0f, Ease::Linear));
  ExpectNear(p2, S::Interp(three, 1.0f, Ease::Linear));
  ExpectNear({2, 2, 0}, S::Interp(three, 0.5f, Ease::Linear));
  ExpectNear((p0 + 3.0f * p1 + 3.0f * p2 + p3) / 8.0f,
             S::Interp(std::vector<Vector3>{p0, p1, p2, p3}, 0.5f, Ease::Linear));
  // Five: through every point, a quarter of the way at each.
  std::vector<Vector3> five = {p0, p1, p2, p3, p4};
  ExpectNear(p0, S::Interp(five, 0.0f, Ease::Linear));
  ExpectNear(p1, S::Interp(five, 0.25f, Ease::Linear));
  ExpectNear(p3, S::Interp(five, 0.75f, Ease::Linear));
  ExpectNear(p4, S::Interp(five, 1.0f, Ease::Linear));
  ExpectNear(p4, S::InterpConstantSpeed(five, 1.0f, Ease::Linear));
}

TEST(WQX_CurveTest, SplineEasesItsParameter) {
  using S = WQX_Curve::Spline;
  EXPECT_FLOAT_EQ(S::Ease(0.5f, Ease::QuadEaseIn), 0.25f);
  EXPECT_FLOAT_EQ(S::Ease(3.0f, Ease::QuadEaseIn), 1.0f);
  ExpectNear({1, 0, 0},
             S::Interp(std::vector<Vector3>{{0, 0, 0}, {4, 0, 0}}, 0.5f, Ease::QuadEaseIn));
}

TEST(WQX_CurveTest, SplineVelocity) {
  using S = WQX_Curve::Spline;
  ExpectNear(Vector3::zero, S::Velocity(std::vector<Vector3>{{1, 1, 1}}, 0.5f));
  ExpectNear({4, 2, 0}, S::Velocity(std::vector<Vector3>{{0, 0, 0}, {4, 2, 0}}, 0.3f));
  Vector3 st(0, 0, 0), c(2, 4, 0), en(4, 0, 0);
  ExpectNear(WQX_Curve::QuadBez::Velocity(st, en, c, 1.0f),
             S::Velocity(std::vector<Vector3>{st, c, en}, 5.0f));
}

TEST(WQX_CurveTest, PathsFromObjectsTakeTheirWorldPositions) {
  engine::testing::Harness h;
  engine::GameObject& parent = engine::GameObject::Create("Parent");
  parent.transform().set_position({10, 0, 0});
  engine::GameObject& a = engine::GameObject::Create("A", &parent.transform());
  engine::GameObject& b = engine::GameObject::Create("B", &parent.transform());
  b.transform().set_localPosition({0, 5, 0});
  std::vector<engine::Ref<engine::GameObject>> objects = {a, b};
  WQX_Curve::Spline::Path path(objects);
  ASSERT_EQ(path.Length(), 2);
  ExpectNear({10, 5, 0}, path[1]);
  EXPECT_THROW(path[2], std::out_of_range);
  WQX_Curve::Spline::Path empty;
  EXPECT_EQ(empty.Length(), 0);
  ExpectNear(Vector3::zero, WQX_Curve::Spline::Interp(empty, 0.5f, Ease::Linear));
}

TEST(WQX_CurveTest, MoveOnPathAdvancesByTheFramesBudget) {
  engine::testing::Harness h({.dt = 0.1f});
  h.Frames(1);
  std::vector<Vector3> line = {{0, 0, 0}, {10, 0, 0}};
  using S = WQX_Curve::Spline;
  // 2.5 units a second for a tenth of a second: 0.25 along the line, through the goals at 0.1 and
  // 0.2 toward the one at 0.3, which is where the path position stays.
  float position = 0.0f;
  Vector3 moved = S::MoveOnPath(line, Vector3::zero, position, 2.5f, 100.0f, Ease::Linear);
  ExpectNear({0.25f, 0, 0}, moved);
  EXPECT_NEAR(position, 0.03f, 1e-5f);
  // A budget larger than the path: the end.
  position = 0.0f;
  engine::Quaternion rotation;
  moved = S::MoveOnPath(line, Vector3::zero, position, rotation, 1000.0f, 10.0f, Ease::Linear);
  ExpectNear({10, 0, 0}, moved);
  EXPECT_EQ(position, 1.0f);
  ExpectNear(Vector3::right, rotation * Vector3::forward);
  // Not moving at all leaves no direction to look along.
  position = 1.0f;
  S::MoveOnPath(line, {10, 0, 0}, position, rotation, 5.0f, 10.0f, Ease::Linear);
  EXPECT_EQ(rotation, engine::Quaternion::identity);
}

TEST(WQX_CurveTest, RotationBetweenLooksAlongTheCurve) {
  std::vector<Vector3> line = {{0, 0, 0}, {0, 0, -6}};
  engine::Quaternion r = WQX_Curve::Spline::RotationBetween(line, 0.2f, 0.4f, Ease::Linear);
  ExpectNear(Vector3::back, r * Vector3::forward);
}

}  // namespace
