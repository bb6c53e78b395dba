#pragma once
// engine::Matrix4x4: a 4x4 float matrix acting on column vectors (p' = M * p). Elements are named
// m<row><column> and stored column by column.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

struct Matrix4x4 {
  // Column-major: m[column * 4 + row].
  float m[16] = {};

  static const Matrix4x4 zero, identity;

  float operator()(int row, int column) const { return m[column * 4 + row]; }
  float& operator()(int row, int column) { return m[column * 4 + row]; }

  Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
  Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
  void SetColumn(int i, const Vector4& v);
  void SetRow(int i, const Vector4& v);

  static Matrix4x4 Translate(const Vector3& v);
  static Matrix4x4 Scale(const Vector3& v);
  static Matrix4x4 Rotate(const Quaternion& q);
  // Translation * rotation * scale.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

  Matrix4x4 transpose() const;
  // The inverse; the zero matrix when the matrix is singular.
  Matrix4x4 inverse() const;
  float determinant() const;
  bool isIdentity() const;

  // A point with perspective division.
  Vector3 MultiplyPoint(const Vector3& p) const;
  // A point through the affine part only (transform matrices).
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  // A direction: the upper 3x3 part.
  Vector3 MultiplyVector(const Vector3& v) const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

}  // namespace engine
