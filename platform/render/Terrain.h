// Terrain.h -- a heightmap over a world rectangle: height queries, ray casts and drawing.
//
// The first sample sits at the object's position; the grid spans size.x along +X and size.z
// along +Z. Heights are in metres above the object's position. Rotation and scale of the
// object are ignored, as for any heightmap terrain.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physics/RaycastHit.h"

namespace cg {

class Terrain : public Behaviour {
  CG_COMPONENT(Terrain)
 public:
  Vector3 size = Vector3(1000.0f, 100.0f, 1000.0f);  // y: nominal height range, for colouring
  Color lowColor = Color(0.30f, 0.45f, 0.22f, 1.0f);
  Color highColor = Color(0.55f, 0.50f, 0.40f, 1.0f);
  bool castShadows = false;

  // samplesX x samplesZ heights, row-major with x fastest; both at least 2. False (and
  // nothing changed) when the sizes do not match.
  bool SetHeights(int samplesX, int samplesZ, std::vector<float> heights);
  // One colour per sample (same layout as the heights): fields, banks, rock. Empty (the
  // default) colours by height between lowColor and highColor. False when the size does not
  // match the heights.
  bool SetColors(std::vector<Color> colors);
  std::span<const Color> colors() const { return colors_; }
  int samplesX() const { return samplesX_; }
  int samplesZ() const { return samplesZ_; }
  std::span<const float> heights() const { return heights_; }
  float GetHeight(int ix, int iz) const;  // indices clamped to the grid

  // Bilinear height at the horizontal position, relative to the terrain's own height
  // (its object's y); positions outside the rectangle take the nearest edge.
  float SampleHeight(Vector3 worldPosition) const;
  // The world y of the surface under the position.
  float SampleWorldHeight(Vector3 worldPosition) const;
  Vector3 SampleNormal(Vector3 worldPosition) const;
  bool Contains(Vector3 worldPosition) const;
  // Nearest hit of the surface within maxDistance; direction need not be unit length.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit) const;

  // Bumped whenever the heights change, so the renderer rebuilds its mesh.
  std::uint64_t version() const { return version_; }

  // The first active and enabled terrain of the active scene; nullptr when there is none.
  static Terrain* activeTerrain();
  static std::vector<Terrain*> activeTerrains();

 private:
  int samplesX_ = 2;
  int samplesZ_ = 2;
  std::vector<float> heights_ = std::vector<float>(4, 0.0f);
  std::vector<Color> colors_;
  std::uint64_t version_ = 1;
};

}  // namespace cg
