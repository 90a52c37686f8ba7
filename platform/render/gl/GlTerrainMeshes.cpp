// GlTerrainMeshes.cpp -- each terrain's grid mesh, coloured per sample or by height, rebuilt only
// when its heights change and freed once the terrain is no longer drawn; drawn by tiles, so the
// ground behind the camera or past its far clip costs no vertex work.
#include <algorithm>

#include "platform/render/MeshFactory.h"
#include "platform/render/gl/GlRendererImpl.h"

namespace cg {

namespace {

// The least height range coloured from low to high, so a flat terrain divides by no zero.
constexpr float kMinHeightRange = 1e-3f;
// Grid cells along a tile's side: small enough that a view's tiles hold little it cannot see,
// large enough that culling them costs nothing next to drawing them (a 193-sample grid makes
// 144 tiles).
constexpr int kTileCells = 16;
// The tile states of TerrainMesh::uploaded.
constexpr std::uint8_t kTileHidden = 0;
constexpr std::uint8_t kTilePlain = 1;
constexpr std::uint8_t kTileShadowed = 2;

// Reorders the grid's triangles (two per cell, row by row as MeshFactory makes them) tile by
// tile, and describes each tile.
std::vector<TerrainMesh::Tile> TileGrid(Mesh& m, int samplesX, int samplesZ) {
  std::vector<TerrainMesh::Tile> tiles;
  const int cellsX = samplesX - 1, cellsZ = samplesZ - 1;
  if (cellsX < 1 || cellsZ < 1 || m.indices.size() != static_cast<std::size_t>(cellsX) * cellsZ * 6)
    return tiles;
  std::vector<std::uint32_t> ordered;
  ordered.reserve(m.indices.size());
  for (int tz = 0; tz < cellsZ; tz += kTileCells)
    for (int tx = 0; tx < cellsX; tx += kTileCells) {
      TerrainMesh::Tile tile;
      tile.firstIndex = static_cast<std::uint32_t>(ordered.size());
      tile.boundsMin = Vector3(1e30f, 1e30f, 1e30f);
      tile.boundsMax = Vector3(-1e30f, -1e30f, -1e30f);
      for (int z = tz; z < std::min(tz + kTileCells, cellsZ); ++z)
        for (int x = tx; x < std::min(tx + kTileCells, cellsX); ++x) {
          const std::size_t cell = (static_cast<std::size_t>(z) * cellsX + x) * 6;
          for (std::size_t k = 0; k < 6; ++k) {
            const std::uint32_t i = m.indices[cell + k];
            ordered.push_back(i);
            const Vector3 p = m.positions[i];
            Vector3& lo = tile.boundsMin;
            Vector3& hi = tile.boundsMax;
            lo = Vector3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = Vector3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
          }
        }
      tile.indexCount = static_cast<std::uint32_t>(ordered.size()) - tile.firstIndex;
      tiles.push_back(tile);
    }
  m.indices = std::move(ordered);
  return tiles;
}

}  // namespace

TerrainMesh::~TerrainMesh() {
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &ibo);
}

TerrainMesh& GlRenderer::Impl::TerrainMeshFor(Terrain& t) {
  TerrainMesh& e = terrainMeshes[&t];
  e.lastUsedFrame = frame;
  if (e.mesh && e.owner.get() == &t && e.version == t.version()) return e;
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
  e.tiles = TileGrid(*e.mesh, t.samplesX(), t.samplesZ());
  e.mesh->MarkChanged();
  e.uploaded.clear();
  e.owner = Ref<Terrain>(&t);
  e.version = t.version();
  return e;
}

void GlRenderer::Impl::QueueTerrain(Terrain& t, const Frustum& seen) {
  TerrainMesh& e = TerrainMeshFor(t);
  const GlMesh* g = meshes.Get(*e.mesh, frame);
  if (!g) return;
  const Matrix4x4 model = Matrix4x4::Translate(t.transform().position());
  auto queue = [&](const GlMesh* drawn, bool shadowed) {
    Queue(drawn, model, Quaternion::identity(), Vector3::one(), Color::white(), false, shadowed);
  };
  if (e.tiles.empty()) {  // not a grid of MeshFactory's: the whole mesh
    queue(g, shadowFeatures != 0);
    return;
  }
  const Vector3 at = t.transform().position();
  std::vector<std::uint8_t> states(e.tiles.size(), kTileHidden);
  for (std::size_t i = 0; i < e.tiles.size(); ++i) {
    const Vector3 lo = e.tiles[i].boundsMin + at, hi = e.tiles[i].boundsMax + at;
    if (!seen.Intersects(lo, hi)) continue;
    states[i] = shadowFeatures != 0 && shadowBox->Intersects(lo, hi) ? kTileShadowed : kTilePlain;
    ++stats.terrainTiles;
  }
  if (!e.vao) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.ibo);
  }
  if (e.vaoVertices != g->vbo || states != e.uploaded) {
    e.indices.clear();
    GLsizei counts[2] = {0, 0};  // shadowed, plain
    for (std::uint8_t want : {kTileShadowed, kTilePlain})
      for (std::size_t i = 0; i < e.tiles.size(); ++i) {
        if (states[i] != want) continue;
        const TerrainMesh::Tile& tile = e.tiles[i];
        e.indices.insert(e.indices.end(), e.mesh->indices.begin() + tile.firstIndex,
                         e.mesh->indices.begin() + tile.firstIndex + tile.indexCount);
        counts[want == kTileShadowed ? 0 : 1] += static_cast<GLsizei>(tile.indexCount);
      }
    glBindVertexArray(e.vao);
    if (e.vaoVertices != g->vbo) {
      GlMeshCache::BindVertices(g->vbo);
      e.vaoVertices = g->vbo;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(e.indices.size() * sizeof(std::uint32_t)),
                 e.indices.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    e.shadowed = GlMesh{e.vao, g->vbo, e.ibo, counts[0], 0};
    e.plain = GlMesh{e.vao, g->vbo, e.ibo, counts[1], counts[0]};
    e.uploaded = std::move(states);
  }
  if (e.shadowed.indexCount > 0) queue(&e.shadowed, true);
  if (e.plain.indexCount > 0) queue(&e.plain, false);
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
