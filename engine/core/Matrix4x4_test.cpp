/*
 * Checks Matrix4x4 on worked numbers: composition, inversion and the ways of transforming a point.
 */
#include "engine/core/Matrix4x4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Matrix4x4Test, TrsAppliesScaleThenRotationThenTranslation) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  Vector3 p = m.MultiplyPoint3x4({0, 0, 1});  // scaled to (0,0,2), turned to (2,0,0), moved
  EXPECT_TRUE(p == Vector3(3, 2, 3));
  // The direction skips the (1, 2, 3) translation, so just the scale and the turn remain.
  EXPECT_TRUE(m.MultiplyVector({0, 0, 1}) == Vector3(2, 0, 0));
}

TEST(Matrix4x4Test, InverseUndoesTheMatrix) {
  Matrix4x4 m = Matrix4x4::TRS({5, -1, 2}, Quaternion::Euler(30, 20, 10), {1, 3, 0.5f});
  Matrix4x4 product = m * m.inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1 : 0, 1e-5f) << r << "," << c;
  // Rotation and translation each have determinant 1, which leaves the scales: 1 * 3 * 0.5 = 1.5.
  EXPECT_NEAR(m.determinant(), 1.5f, 1e-4f);
  EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse() == Matrix4x4::zero);  // singular
}

TEST(Matrix4x4Test, MultiplyPointDividesByW) {
  Matrix4x4 m = Matrix4x4::identity;
  // Makes w come out as 2, so MultiplyPoint halves the point while MultiplyPoint3x4 never reads
  // this row.
  m(3, 3) = 2;
  EXPECT_TRUE(m.MultiplyPoint({2, 4, 6}) == Vector3(1, 2, 3));
  EXPECT_TRUE(m.MultiplyPoint3x4({2, 4, 6}) == Vector3(2, 4, 6));
  EXPECT_TRUE((Matrix4x4::Translate({1, 1, 1}) * Vector4(0, 0, 0, 1)) == Vector4(1, 1, 1, 1));
}

}  // namespace
}  // namespace engine
