// Matrix4x4.cpp -- products, inverses and the standard view and projection matrices.
#include "platform/render/Matrix4x4.h"

#include <cmath>

namespace cg {

// Starts from the identity. Vectors are columns, so the offset sits in the fourth column, where
// MultiplyPoint3x4 adds it and MultiplyVector leaves it out.
Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  Matrix4x4 r;
  // The columns of a rotation matrix are the rotated axes, since multiplying (1, 0, 0) by it picks
  // out the first column.
  Vector3 cx = q * Vector3::right(), cy = q * Vector3::up(), cz = q * Vector3::forward();
  r(0, 0) = cx.x, r(1, 0) = cx.y, r(2, 0) = cx.z;
  r(0, 1) = cy.x, r(1, 1) = cy.y, r(2, 1) = cy.z;
  r(0, 2) = cz.x, r(1, 2) = cz.y, r(2, 2) = cz.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r(0, 0) = s.x;
  r(1, 1) = s.y;
  r(2, 2) = s.z;
  return r;
}

// Equals Translate(t) * Rotate(q) * Scale(s) without the two products: scale acts first, then
// rotation, then the offset. Unrotated, with scale 2 and t = (5, 0, 0), the point (1, 0, 0) lands
// on (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r = Rotate(q);
  // Scaling on the right multiplies whole columns, so each axis of s goes down its own column.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= s.x;
    r(row, 1) *= s.y;
    r(row, 2) *= s.z;
  }
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::LookAlong(Vector3 eye, Quaternion rotation) {
  // The inverse of the camera's rigid transform: R^T * T(-eye).
  Matrix4x4 rt = Rotate(rotation).Transposed();
  // Moves the eye to the origin of camera space: an unrotated eye at (0, 0, -10) gives t = (0, 0,
  // 10), so the world's origin appears 10 units ahead. The transpose is the inverse only for a
  // pure rotation, so scale must not enter here.
  Vector3 t = rt.MultiplyVector(-eye);
  rt(0, 3) = t.x;
  rt(1, 3) = t.y;
  rt(2, 3) = t.z;
  return rt;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float zNear, float zFar) {
  Matrix4x4 r;
  // The cotangent of half the vertical angle: 60 degrees gives 1 / tan(30°) = 1.73, which puts a
  // point on the upper edge of the view at y = w.
  float f = 1.0f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
  // These two guards keep the divisions below from hitting zero, for a screen without width or for
  // clip planes that coincide or are swapped.
  if (aspect <= 0.0f) aspect = 1.0f;
  if (zFar <= zNear) zFar = zNear + 1e-3f;
  // Clears the identity's diagonal too; a 1 left at (3, 3) would make w = z + 1 and spoil the
  // perspective division.
  r.m.fill(0.0f);
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // Camera space looks along +Z, so w = +z and depth runs from -1 at near to +1 at far.
  r(2, 2) = (zFar + zNear) / (zFar - zNear);
  // With near 1 and far 3, (2, 2) is 2 and this is -3: z = 1 gives (2 - 3) / 1 = -1, and z = 3
  // gives (6 - 3) / 3 = 1.
  r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  r(3, 2) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top, float zNear,
                                  float zFar) {
  // Each range is scaled to a length of 2 and shifted to centre on 0: left 0 and right 10 give 0.2
  // * x - 1, so 0 maps to -1 and 10 to 1. The bottom row stays that of the identity, so w is 1.
  // The two bounds of each pair must differ.
  Matrix4x4 r;
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (zFar - zNear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

// The right-hand matrix acts on a vector first, so a view-projection is projection * view. The sum
// goes into a separate result because both operands are still being read.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k)
        s += (*this)(row, k) * o(k, c);
      r(row, c) = s;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector3 v = MultiplyPoint3x4(p);
  float w = TransformW(p);
  // w is 0 for a point in the camera's own plane under Perspective, where no projection exists;
  // the undivided point is returned. A negative w is divided by as usual, which mirrors points
  // behind the camera.
  if (w == 0.0f) return v;
  return v / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// For directions and offsets: the fourth column is left out, so translation has no effect, but
// scale still changes the length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// For a Perspective matrix this is the depth along the view direction; for Translate, Rotate,
// Scale, TRS and Orthographic it is 1.
float Matrix4x4::TransformW(Vector3 p) const {
  const Matrix4x4& a = *this;
  return a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
}

Matrix4x4 Matrix4x4::Transposed() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c)
      r(row, c) = (*this)(c, row);
  return r;
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Cofactor method: inv collects the signed 3x3 determinants, already transposed, and is divided
  // by the determinant at the end. Transposing a matrix transposes its inverse, so the formulas
  // hold whether m is stored by rows or by columns.
  const auto& a = m;
  std::array<float, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands the determinant along the first four entries that share a row or column, reusing the
  // cofactors computed above.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 r;
  // Only an exact 0 counts, as from a scale with a zero axis; a tiny determinant is still divided
  // by and gives very large entries. Callers get no signal that the identity stands in for an
  // inverse.
  if (det == 0.0f) return r;  // singular: identity rather than infinities
  for (int i = 0; i < 16; ++i)
    r.m[i] = inv[i] / det;
  return r;
}

}  // namespace cg
