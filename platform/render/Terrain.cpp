// Terrain.cpp -- bilinear height queries and ray marching over the height grid.
#include "platform/render/Terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace cg {

// Answers height, normal and ray queries over a grid of samples stretched across a world
// rectangle. SampleHeight is the base of the rest: the world height adds the object's y to it, the
// normal takes differences of it, and Raycast marches and bisects against it. SetHeights and
// SetColors replace the data and raise version_ when they accept it. A static initialiser hands
// CastTerrains to Physics, which is how general casts reach this code.
CG_REFLECT(Terrain, CG_FIELD(enabled), CG_FIELD(size), CG_FIELD(lowColor), CG_FIELD(highColor),
           CG_FIELD(castShadows), CG_OP(SampleHeight), CG_OP(SampleWorldHeight))

namespace {
Vector3 Origin(const Terrain& t) {
  // A terrain not attached to an object counts as sitting at the world origin, so it can still be
  // queried.
  return t.attached() ? t.transform().position() : Vector3::zero();
}
}  // namespace

bool Terrain::SetHeights(int sx, int sz, std::vector<float> h) {
  if (sx < 2 || sz < 2 || h.size() != static_cast<std::size_t>(sx) * static_cast<std::size_t>(sz))
    return false;
  samplesX_ = sx;
  samplesZ_ = sz;
  heights_ = std::move(h);
  // Colours survive new heights only while the total sample count stays the same.
  if (colors_.size() != heights_.size()) colors_.clear();
  ++version_;
  return true;
}

bool Terrain::SetColors(std::vector<Color> colors) {
  if (!colors.empty() && colors.size() != heights_.size()) return false;
  colors_ = std::move(colors);
  // New colours raise the version too, so a reader comparing version() notices a repaint as well
  // as a reshape.
  ++version_;
  return true;
}

float Terrain::GetHeight(int ix, int iz) const {
  ix = std::clamp(ix, 0, samplesX_ - 1);
  iz = std::clamp(iz, 0, samplesZ_ - 1);
  return heights_[static_cast<std::size_t>(iz) * samplesX_ + ix];
}

float Terrain::SampleHeight(Vector3 worldPosition) const {
  Vector3 o = Origin(*this);
  // Metres become grid units: with size.x = 1000 and 101 samples, a point 250 m along gives fx =
  // 25. A size of zero or less gives 0 instead of a division by zero.
  float fx =
      size.x > 0 ? (worldPosition.x - o.x) / size.x * static_cast<float>(samplesX_ - 1) : 0.0f;
  float fz =
      size.z > 0 ? (worldPosition.z - o.z) / size.z * static_cast<float>(samplesZ_ - 1) : 0.0f;
  fx = Mathf::Clamp(fx, 0.0f, static_cast<float>(samplesX_ - 1));
  fz = Mathf::Clamp(fz, 0.0f, static_cast<float>(samplesZ_ - 1));
  // The cell index stops at samples - 2 so that ix + 1 exists. On the far edge of 101 samples, fx
  // = 100 gives ix = 99 and tx = 1, which is exactly the last sample.
  int ix = std::min(static_cast<int>(fx), samplesX_ - 2);
  int iz = std::min(static_cast<int>(fz), samplesZ_ - 2);
  float tx = fx - static_cast<float>(ix), tz = fz - static_cast<float>(iz);
  float h00 = GetHeight(ix, iz), h10 = GetHeight(ix + 1, iz);
  float h01 = GetHeight(ix, iz + 1), h11 = GetHeight(ix + 1, iz + 1);
  float a = h00 + (h10 - h00) * tx;
  float b = h01 + (h11 - h01) * tx;
  return a + (b - a) * tz;
}

float Terrain::SampleWorldHeight(Vector3 worldPosition) const {
  return Origin(*this).y + SampleHeight(worldPosition);
}

Vector3 Terrain::SampleNormal(Vector3 p) const {
  float dx = size.x / static_cast<float>(samplesX_ - 1) * 0.5f;
  float dz = size.z / static_cast<float>(samplesZ_ - 1) * 0.5f;
  if (dx <= 0 || dz <= 0) return Vector3::up();
  // The samples lie half a cell to either side, one whole cell apart. The normal leans against the
  // slope: a rise of 1 m per metre along +X gives (-1, 1, 0) before normalising.
  float hx = SampleHeight(p + Vector3(dx, 0, 0)) - SampleHeight(p - Vector3(dx, 0, 0));
  float hz = SampleHeight(p + Vector3(0, 0, dz)) - SampleHeight(p - Vector3(0, 0, dz));
  return Vector3(-hx / (2 * dx), 1.0f, -hz / (2 * dz)).normalized();
}

bool Terrain::Contains(Vector3 p) const {
  Vector3 o = Origin(*this);
  return p.x >= o.x && p.x <= o.x + size.x && p.z >= o.z && p.z <= o.z + size.z;
}

// Clips the ray to the bounds of the heights, marches the rest in short steps and bisects the
// first step that crosses the surface downwards. A ray that starts below the surface hits nothing
// until it has come out above it. hit may be null when only the yes or no matters.
bool Terrain::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit) const {
  Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
  Vector3 o = Origin(*this);
  // Clip the ray to the box over the rectangle that holds every height.
  auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  // The 1 cm margin gives a flat terrain's box some thickness.
  float boxMin[3] = {o.x, o.y + *lo - 0.01f, o.z};
  float boxMax[3] = {o.x + size.x, o.y + *hi + 0.01f, o.z + size.z};
  float org[3] = {origin.x, origin.y, origin.z};
  float d[3] = {dir.x, dir.y, dir.z};
  float t0 = 0.0f, t1 = maxDistance;
  for (int k = 0; k < 3; ++k) {
    // A ray parallel to a pair of faces would divide by almost zero; it misses if it starts
    // outside them and otherwise leaves the range as it was.
    if (std::fabs(d[k]) < 1e-12f) {
      if (org[k] < boxMin[k] || org[k] > boxMax[k]) return false;
      continue;
    }
    // a and b are where the ray crosses this axis's two faces, and t0..t1 shrinks to the overlap.
    // From x = -10 along +X, a box from 0 to 100 gives 10 and 110.
    float a = (boxMin[k] - org[k]) / d[k], b = (boxMax[k] - org[k]) / d[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  // Above the surface is positive; a hit is where the ray goes from above to on-or-below.
  auto above = [&](float t) {
    Vector3 p = origin + dir * t;
    return p.y - (o.y + SampleHeight(p));
  };
  float cell = std::min(size.x / static_cast<float>(samplesX_ - 1),
                        size.z / static_cast<float>(samplesZ_ - 1));
  float horizontal = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  // Dividing by the horizontal part makes a step cover a quarter of the smaller cell on the
  // ground: with 10 m cells and a horizontal part of 0.5, it is 5 m along the ray. A vertical ray
  // stays over one point, so one step is enough.
  float step = horizontal > 1e-6f ? cell * 0.25f / horizontal : (t1 - t0);
  // A whole number of steps, so the march ends however large t gets.
  float span = t1 - t0;
  // The cap bounds the work and keeps the value within int before the cast; past it, steps grow
  // longer than a quarter cell.
  int steps = step > 0.0f ? static_cast<int>(std::min(200000.0f, std::ceil(span / step))) : 1;
  steps = std::max(steps, 1);
  float prevT = t0, prev = above(t0);
  if (prev <= 0.0f && t0 > 0.0f && prev > -1e-4f) prev = 1e-4f;  // entering exactly at the box face
  for (int i = 1; i <= steps; ++i) {
    float t = i == steps ? t1 : t0 + span * static_cast<float>(i) / static_cast<float>(steps);
    float cur = above(t);
    if (prev > 0.0f && cur <= 0.0f) {
      float a = prevT, b = t;
      // Each halving keeps a above the surface and b on or below it, so the reported b is on the
      // far side of the crossing by a tiny amount at most.
      for (int i = 0; i < 40; ++i) {
        float m = 0.5f * (a + b);
        if (above(m) > 0.0f)
          a = m;
        else
          b = m;
      }
      if (hit) {
        hit->distance = b;
        hit->point = origin + dir * b;
        hit->normal = SampleNormal(hit->point);
        hit->collider = Ref<Component>(const_cast<Terrain*>(this));
        hit->gameObject = attached() ? Ref<GameObject>(&gameObject()) : Ref<GameObject>();
      }
      return true;
    }
    prev = cur;
    prevT = t;
  }
  return false;
}

namespace {

// Physics casts reach the terrains through this, since they sit in the module above it.
void CastTerrains(const Scene& scene, RaycastQuery& query) {
  for (Terrain* t : scene.FindObjectsOfType<Terrain>()) {
    RaycastHit h;
    if (t->enabled && t->Raycast(query.origin, query.direction, query.limit, &h)) query.Offer(h);
  }
}

// Linked with the terrain's own code, so wherever a terrain can exist, casts see it.
[[maybe_unused]] const bool kTerrainCastAdded = (Physics::AddSurfaceKind(&CastTerrains), true);

}  // namespace

Terrain* Terrain::activeTerrain() {
  // Asked by every falling aircraft and low missile each frame: no list is built.
  World* world = World::CurrentOrNull();
  Scene* scene = world ? world->activeScene() : nullptr;
  if (!scene) return nullptr;
  Terrain* first = nullptr;
  // The visiting order is not relied on: each eligible terrain is compared with the best so far,
  // and the earlier in the hierarchy stays.
  scene->ForEachComponentOfType<Terrain>([&](Terrain* t) {
    if (!t->enabled || !t->gameObject().activeInHierarchy()) return;
    if (!first || scene->HierarchyBefore(*t, *first)) first = t;
  });
  return first;
}

std::vector<Terrain*> Terrain::activeTerrains() {
  std::vector<Terrain*> out;
  World* world = World::CurrentOrNull();
  Scene* scene = world ? world->activeScene() : nullptr;
  if (!scene) return out;
  for (Terrain* t : scene->FindObjectsOfType<Terrain>())
    if (t->enabled) out.push_back(t);
  return out;
}

}  // namespace cg
