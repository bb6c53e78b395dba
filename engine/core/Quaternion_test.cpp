/*
 * Checks the rotation functions against known turns and against each other, including the
 * degenerate poses that take their own branches. Vectors are compared within a tolerance, and
 * rotations either with the sign-sensitive == or through SameRotation. The last two tests cover
 * Vector3, whose normalisation and products the quaternion code builds on.
 */
#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Matrix4x4.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// q and -q are the same rotation (the engine's == tells them apart).
bool SameRotation(const Quaternion& a, const Quaternion& b) {
  // The absolute value is what lets q and -q match.
  return std::fabs(Quaternion::Dot(a, b)) > 0.99999f;
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  Quaternion q = Quaternion::Euler(30, 40, 50);
  Quaternion composed = Quaternion::AngleAxis(40, Vector3::up) *
                        Quaternion::AngleAxis(30, Vector3::right) *
                        Quaternion::AngleAxis(50, Vector3::forward);
  // Uses ==, so the composed product must match in sign as well.
  EXPECT_TRUE(q == composed);
  // +90 about y turns forward into right; +90 about x turns up into forward.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::up, Vector3::forward);
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
}

TEST(QuaternionTest, EulerAnglesComeBackInZeroTo360) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}}, {{0, 370, 0}, {0, 10, 0}},
      {{90, 30, 0}, {90, 30, 0}},  // looking straight down: z folds into y
      {{90, 30, 20}, {90, 10, 0}},  {{270, 0, 0}, {270, 0, 0}},         {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Vector3 e = Quaternion::Euler(c.in).eulerAngles();
    ExpectNear(e, c.out, 2e-3f);
    // Angles 360 degrees apart can give the opposite sign: (350, 340, 330) shifts all three half
    // angles of (-10, -20, -30) by 180 degrees, so the product is -q, which == would reject.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in)))
        << c.in.x << "," << c.in.y << "," << c.in.z;
  }
}

TEST(QuaternionTest, InverseSlerpAndAngle) {
  Quaternion q = Quaternion::Euler(10, 80, -20);
  EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity);
  Quaternion half = Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 90, 0), 0.5f);
  ExpectNear(half.eulerAngles(), {0, 45, 0});
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
  // The short way passes through 0. The dot product of these two is negative, so this also
  // exercises the absolute value in Angle.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20,
              1e-3f);
}

TEST(QuaternionTest, LookRotationAndFromToPointForwardWhereAsked) {
  Vector3 target = Vector3(1, 2, 3).normalized();
  ExpectNear(Quaternion::LookRotation(target) * Vector3::forward, target);
  // Facing back gives a trace of -1, so the conversion takes the y branch and yields (0, 1, 0, 0).
  ExpectNear(Quaternion::LookRotation(Vector3::back) * Vector3::forward, Vector3::back);
  ExpectNear(Quaternion::FromToRotation(Vector3::up, target) * Vector3::up, target);
  // Opposite vectors take the half-turn branch, with right x up as the axis.
  ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down);
}

TEST(QuaternionTest, RotationMatrixAgreesWithRotatingAVector) {
  Quaternion q = Quaternion::Euler(25, -70, 140);
  Vector3 v(0.3f, -2, 5);
  // The matrix and the cross-product formula are separate calculations, so an error in one shows
  // up as a difference.
  ExpectNear(Matrix4x4::Rotate(q).MultiplyVector(v), q * v);
}

TEST(Vector3Test, SlerpTurnsTheDirectionAndInterpolatesTheLength) {
  Vector3 mid = Vector3::Slerp(Vector3(2, 0, 0), Vector3(0, 4, 0), 0.5f);
  // Lengths 2 and 4 average to 3, while the direction turns halfway through the right angle.
  EXPECT_NEAR(mid.magnitude(), 3, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(mid, Vector3::right), 45, 1e-3f);
  // No single middle direction exists between opposite vectors, so just unit length and a right
  // angle to the start are required.
  Vector3 opposite = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
  EXPECT_NEAR(opposite.magnitude(), 1, 1e-4f);
  EXPECT_NEAR(Vector3::Dot(opposite, Vector3::right), 0, 1e-4f);
  EXPECT_TRUE(Vector3::Slerp(Vector3::right, Vector3::up, 2) == Vector3::up);  // t is clamped
}

TEST(Vector3Test, EqualityIsApproximate) {
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
  EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.001f));
  // AngleAxis and LookRotation detect zero input by this result.
  EXPECT_TRUE(Vector3(0, 0, 0).normalized() == Vector3::zero);
}

}  // namespace
}  // namespace engine
