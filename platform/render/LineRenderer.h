// LineRenderer.h -- a strip of line segments with widths and colours along its length.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Behaviour.h"

namespace cg {

class LineRenderer : public Behaviour {
  CG_COMPONENT(LineRenderer)
 public:
  // Points in the object's local space unless useWorldSpace; with screenSpaceOverlay they are
  // pixels of the screen (origin bottom left, z ignored) drawn over the 3D view, under the UI.
  std::vector<Vector3> positions;
  bool useWorldSpace = false;
  bool screenSpaceOverlay = false;
  float startWidth = 1.0f;  // world units, or pixels for an overlay
  float endWidth = 1.0f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool loop = false;     // joins the last point back to the first
  bool emissive = true;  // unlit: lines are markers, not geometry

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points are at the origin.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (a warning is logged).
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::span<const Vector3> points);
  // The point in world space (overlay lines return it unchanged).
  Vector3 WorldPosition(int index) const;
  // Width and colour at a fraction 0..1 of the way along the strip.
  float WidthAt(float t) const;
  Color ColorAt(float t) const;
};

}  // namespace cg
