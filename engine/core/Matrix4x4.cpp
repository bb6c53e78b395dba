/*
 * Builds transforms from translation, rotation and scale, then multiplies, inverts and applies
 * them. The builders start from an all-zero, identity or rotation matrix and write just the
 * elements that differ, so the entries they leave alone are part of the result. The determinant
 * and the inverse take their 2x2 products from the same Minors helper and so agree on when a
 * matrix is singular. Comparison is exact, float by float, unlike that of quaternions.
 */
#include "engine/core/Matrix4x4.h"

namespace engine {

namespace {

// Indices 0, 5, 10 and 15 are the diagonal, since column * 4 + row is 5 * i when both equal i. The
// flat array is written directly because operator() is not constexpr.
constexpr Matrix4x4 MakeIdentity() {
  Matrix4x4 r;
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
  return r;
}

// The 2x2 sub-determinants of the top (s) and bottom (c) row pairs, from which the determinant
// and the cofactors follow.
struct Minors {
  // Both arrays run over the column pairs in the order 01, 02, 03, 12, 13, 23; determinant() and
  // inverse() depend on it.
  float s[6];
  float c[6];

  explicit Minors(const Matrix4x4& a)
      : s{a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1), a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2),
          a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3), a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2),
          a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3), a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3)},
        c{a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1), a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2),
          a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3), a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2),
          a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3), a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3)} {}

  float determinant() const {
    // Each top minor meets the bottom minor of the two other columns, so the indices add up to 5.
    // For a scale of (1, 3, 0.5), s[0] = 3 and c[5] = 0.5 give 1.5 and the other products are 0.
    return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
  }
};

}  // namespace

// Both initialisers are constant expressions, so globals elsewhere can read these during their own
// start-up.
const Matrix4x4 Matrix4x4::zero = Matrix4x4();
const Matrix4x4 Matrix4x4::identity = MakeIdentity();

// A column is four consecutive floats: column 3 fills m[12] to m[15]. i must lie in 0 to 3.
void Matrix4x4::SetColumn(int i, const Vector4& v) {
  m[i * 4] = v.x;
  m[i * 4 + 1] = v.y;
  m[i * 4 + 2] = v.z;
  m[i * 4 + 3] = v.w;
}

// Row elements lie four apart: row 1 is m[1], m[5], m[9], m[13]. i must lie in 0 to 3.
void Matrix4x4::SetRow(int i, const Vector4& v) {
  m[i] = v.x;
  m[4 + i] = v.y;
  m[8 + i] = v.z;
  m[12 + i] = v.w;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
  Matrix4x4 r = MakeIdentity();
  r(0, 3) = v.x;
  r(1, 3) = v.y;
  r(2, 3) = v.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
  Matrix4x4 r;
  r(0, 0) = v.x;
  r(1, 1) = v.y;
  r(2, 2) = v.z;
  // The matrix starts all zero, so this 1 must be set too; without it w would come out 0 and a
  // translation multiplied on the left would be lost.
  r(3, 3) = 1.0f;
  return r;
}

// q must have unit length, or the result also distorts. For 90 degrees about y, q is about (0,
// 0.707, 0, 0.707), so yy and wy are 1, r(0, 2) = 1 and r(2, 0) = -1: (0, 0, 1) turns into (1, 0,
// 0).
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 r;
  r(0, 0) = 1.0f - (yy + zz);
  r(1, 0) = xy + wz;
  r(2, 0) = xz - wy;
  r(0, 1) = xy - wz;
  r(1, 1) = 1.0f - (xx + zz);
  r(2, 1) = yz + wx;
  r(0, 2) = xz + wy;
  r(1, 2) = yz - wx;
  r(2, 2) = 1.0f - (xx + yy);
  r(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
  Matrix4x4 r = Rotate(rotation);
  // Multiplying by a scale on the right scales whole columns of the rotation, and a translation on
  // the left just fills column 3, so no general matrix product is needed.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= scale.x;
    r(row, 1) *= scale.y;
    r(row, 2) *= scale.z;
  }
  r(0, 3) = position.x;
  r(1, 3) = position.y;
  r(2, 3) = position.z;
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) r(row, column) = (*this)(column, row);
  return r;
}

float Matrix4x4::determinant() const {
  return Minors(*this).determinant();
}

// The adjugate divided by the determinant. The first two result columns use the bottom minors c
// and the last two the top minors s, each cofactor combining three of them.
Matrix4x4 Matrix4x4::inverse() const {
  const Matrix4x4& a = *this;
  const Minors minors(a);
  const auto& [s0, s1, s2, s3, s4, s5] = minors.s;
  const auto& [c0, c1, c2, c3, c4, c5] = minors.c;
  float det = minors.determinant();
  // Only a determinant of exactly zero counts as singular; a tiny one still goes through the
  // division.
  if (det == 0.0f) return zero;
  float k = 1.0f / det;
  Matrix4x4 r;
  r(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * k;
  r(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * k;
  r(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * k;
  r(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * k;
  r(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * k;
  r(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * k;
  r(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * k;
  r(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * k;
  r(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * k;
  r(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * k;
  r(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * k;
  r(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * k;
  r(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * k;
  r(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * k;
  r(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * k;
  r(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * k;
  return r;
}

bool Matrix4x4::isIdentity() const {
  return *this == identity;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Matrix4x4& a = *this;
  float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
  float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
  float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
  float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
  // There is no finite point to divide out when w is 0, so the undivided coordinates are returned.
  if (w == 0.0f) return {x, y, z};
  return {x / w, y / w, z / w};
}

// Agrees with MultiplyPoint only while the bottom row is 0, 0, 0, 1, which makes w equal to 1.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaving out column 3 amounts to w = 0: translation has no effect, but scale still changes the
// length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// On column vectors the product applies b first and then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      r(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) +
                       a(row, 2) * b(2, column) + a(row, 3) * b(3, column);
  return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
          a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i)
    if (a.m[i] != b.m[i]) return false;
  return true;
}

}  // namespace engine
