// LineRenderer.cpp -- editing the points of a line strip and reading it back.
#include "platform/render/LineRenderer.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace cg {

// Edits the point list of a strip and answers what a drawer needs: points in world space, and
// width and colour blended between the start and end values. Indexed access is checked against the
// current count, so SetPositionCount or SetPositions must make room before SetPosition.
CG_REFLECT(LineRenderer, CG_FIELD(enabled), CG_FIELD(positions), CG_FIELD(useWorldSpace),
           CG_FIELD(screenSpaceOverlay), CG_FIELD(startWidth), CG_FIELD(endWidth),
           CG_FIELD(startColor), CG_FIELD(endColor), CG_FIELD(loop), CG_FIELD(emissive),
           CG_OP(SetPositionCount), CG_OP(SetPosition), CG_OP(GetPosition))

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the strip; growing or shrinking leaves the remaining points as they
  // were.
  positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0, Vector3::zero());
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) {
    Log::Warning("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range (" +
                 std::to_string(positionCount()) + " points)");
    return;
  }
  positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  // Unlike SetPosition this fails silently, giving the origin.
  if (index < 0 || index >= positionCount()) return Vector3::zero();
  return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> points) {
  positions.assign(points.begin(), points.end());
}

Vector3 LineRenderer::WorldPosition(int index) const {
  Vector3 p = GetPosition(index);
  // Only local points of an attached renderer go through the transform; overlay pixels must not.
  if (useWorldSpace || screenSpaceOverlay || !attached()) return p;
  return transform().TransformPoint(p);
}

float LineRenderer::WidthAt(float t) const {
  return Mathf::Lerp(startWidth, endWidth, t);
}

Color LineRenderer::ColorAt(float t) const {
  return Color::Lerp(startColor, endColor, t);
}

}  // namespace cg
