// GlLinePass.cpp -- line strips as ribbons of triangles: in the world facing the camera, or over
// the screen in pixels; all strips of a pass in one draw.
#include <epoxy/gl.h>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/gl/GlRendererImpl.h"

namespace cg {

namespace {

// A ribbon vertex: position (3), colour (4), at attribute locations 0 and 1 of the colour shader.
constexpr int kLineVertexFloats = 7;
// Counted in floats: with 4-byte floats the colour starts 12 bytes into a 28-byte vertex.
constexpr int kLineColorOffset = 3;

}  // namespace

// Records the ribbon layout in lineVao, so it must run with a GL context current and before the
// first DrawLines. glVertexAttribPointer captures the buffer bound at that moment, which is why
// lineVbo is bound first.
void GlRenderer::Impl::InitLines() {
  glGenVertexArrays(1, &lineVao);
  glGenBuffers(1, &lineVbo);
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  const GLsizei stride = kLineVertexFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(kLineColorOffset * sizeof(float)));
}

// Collects the strips whose overlay flag matches into scratch, then uploads them together. cam may
// be null, in which case fog is off and the camera position falls back to zero.
void GlRenderer::Impl::DrawLines(const Camera* cam, const Matrix4x4& vp, bool overlay) {
  scratch.clear();
  Vector3 camPos = cam ? cam->transform().position() : Vector3::zero();
  auto push = [&](Vector3 p, Color c) {
    scratch.insert(scratch.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a});
  };
  for (LineRenderer* l : drawn.lines) {
    if (l->screenSpaceOverlay != overlay) continue;
    int n = l->positionCount();
    // A loop adds a segment from the last point to the first: four points give 3 segments open and
    // 4 closed, the index wrapping from 4 to 0.
    int segments = l->loop ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
      Vector3 a = l->WorldPosition(i), b = l->WorldPosition((i + 1) % n);
      // Width and colour follow the segment's index, not its length: of 4 segments, the second
      // runs from 0.25 to 0.5.
      float t0 = static_cast<float>(i) / static_cast<float>(segments);
      float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
      Vector3 d = b - a;
      Vector3 side;
      if (overlay) {
        a.z = b.z = 0.0f;
        d.z = 0.0f;
        // The direction turned a quarter circle in the screen plane: (1, 0) gives (0, 1).
        side = Vector3(-d.y, d.x, 0.0f).normalized();
      } else {
        // A ribbon that faces the camera.
        side = Vector3::Cross(d, camPos - (a + b) * 0.5f).normalized();
      }
      // A segment without length, or one in line with the camera, has no sideways direction to
      // widen along.
      if (side == Vector3::zero()) continue;
      Vector3 sa = side * (l->WidthAt(t0) * 0.5f), sb = side * (l->WidthAt(t1) * 0.5f);
      Color ca = l->ColorAt(t0), cb = l->ColorAt(t1);
      // Two triangles share the diagonal from a - sa to b + sb; half the width lies on each side
      // of the line.
      push(a - sa, ca);
      push(a + sa, ca);
      push(b + sb, cb);
      push(a - sa, ca);
      push(b + sb, cb);
      push(b - sb, cb);
      ++stats.lineSegments;
    }
  }
  if (scratch.empty()) return;
  color.Use();
  color.Set("uViewProj", vp);
  if (cam && !overlay)
    SetFog(color, *cam);
  else
    color.Set("uFog", 0);
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)),
               scratch.data(), GL_STREAM_DRAW);
  // With culling off, a ribbon shows whichever way its triangles wind.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (overlay) glDisable(GL_DEPTH_TEST);
  Draw(GL_TRIANGLES, static_cast<GLsizei>(scratch.size() / kLineVertexFloats));
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  // A world pass hands depth testing back switched on for the passes after it; an overlay pass
  // leaves it off.
  if (!overlay) glEnable(GL_DEPTH_TEST);
}

}  // namespace cg
