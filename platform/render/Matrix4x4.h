// Matrix4x4.h -- column-major 4x4 matrices for transforms, views and projections.
#pragma once

#include <array>

#include "platform/core/Math.h"

namespace cg {

// m[column * 4 + row], the layout OpenGL uploads without transposing.
struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // Left-handed view: world to camera space with +Z along the view direction.
  static Matrix4x4 LookAlong(Vector3 eye, Quaternion rotation);
  // Camera space (+Z forward) to GL clip space; fovY in degrees.
  static Matrix4x4 Perspective(float fovY, float aspect, float zNear, float zFar);
  // Pixels (origin bottom-left) to GL clip space, z kept in [-1, 1].
  static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear,
                                float zFar);

  float operator()(int row, int col) const { return m[col * 4 + row]; }
  float& operator()(int row, int col) { return m[col * 4 + row]; }
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective divide
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  // w of M * (p, 1), for clip-space tests.
  float TransformW(Vector3 p) const;
  Matrix4x4 Inverse() const;
  Matrix4x4 Transposed() const;
};

}  // namespace cg
