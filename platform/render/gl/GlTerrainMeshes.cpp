// GlTerrainMeshes.cpp -- each terrain's grid mesh, coloured per sample or by height, rebuilt only
// when its heights change and freed once the terrain is no longer drawn.
#include <algorithm>

#include "platform/render/MeshFactory.h"
#include "platform/render/gl/GlRendererImpl.h"

namespace cg {

namespace {

// The least height range coloured from low to high, so a flat terrain divides by no zero.
constexpr float kMinHeightRange = 1e-3f;

}  // namespace

const Mesh* GlRenderer::Impl::TerrainMeshFor(Terrain& t) {
  TerrainMesh& e = terrainMeshes[&t];
  e.lastUsedFrame = frame;
  if (e.mesh && e.owner.get() == &t && e.version == t.version()) return e.mesh.get();
  auto heights = t.heights();
  e.mesh = MeshFactory::TerrainGrid(heights, t.samplesX(), t.samplesZ(), t.size.x, t.size.z);
  // Colour by height between the low and high colours.
  float lo = *std::min_element(heights.begin(), heights.end());
  float hi = *std::max_element(heights.begin(), heights.end());
  float range = std::max(hi - lo, kMinHeightRange);
  e.mesh->colors.clear();
  if (t.colors().size() == e.mesh->positions.size())
    e.mesh->colors.assign(t.colors().begin(), t.colors().end());
  else
    for (const Vector3& p : e.mesh->positions)
      e.mesh->colors.push_back(Color::Lerp(t.lowColor, t.highColor, (p.y - lo) / range));
  e.mesh->MarkChanged();
  e.owner = Ref<Terrain>(&t);
  e.version = t.version();
  return e.mesh.get();
}

void GlRenderer::Impl::CollectTerrainMeshes(std::int64_t maxAge) {
  for (auto it = terrainMeshes.begin(); it != terrainMeshes.end();) {
    if (frame - it->second.lastUsedFrame > maxAge)
      it = terrainMeshes.erase(it);
    else
      ++it;
  }
}

}  // namespace cg
