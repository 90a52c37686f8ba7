// MeshFactory.cpp -- procedural shapes, all wound clockwise seen from outside.
#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/Matrix4x4.h"

namespace cg {

namespace {

// A flat-shaded quad of a convex solid, turned so that it faces away from `inside`.
void AddConvexQuad(Mesh& m, Vector3 inside, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  // The first three corners may coincide or lie in line, as on top of a wing whose tip chord is 0;
  // the other triangle of the quad then supplies the normal.
  if (n.sqrMagnitude() < 1e-12f) n = Vector3::Cross(c - a, d - a);
  Vector3 centre = (a + b + c + d) * 0.25f;
  if (Vector3::Dot(n, centre - inside) < 0.0f) {
    // Swapping b and d reverses the winding while a and c stay as the shared diagonal; the normal
    // must flip with it.
    std::swap(b, d);
    n = -n;
  }
  n = n.normalized();
  auto base = static_cast<std::uint32_t>(m.positions.size());
  // Each quad gets its own four vertices, so neighbouring faces share no normals and edges stay
  // sharp.
  for (Vector3 p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
  }
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
    m.indices.push_back(base + i);
}

// The eight corners are (x0|x1, y0|y1, z0|z1) per index bit; any convex hexahedron.
void AddHexahedron(Mesh& m, const Vector3 (&c)[8]) {
  // The average of the corners lies inside a convex solid, which is what lets AddConvexQuad tell
  // outward from inward.
  Vector3 inside = Vector3::zero();
  for (const auto& p : c)
    inside += p;
  inside /= 8.0f;
  // Corner index bits: 1 = +x, 2 = +y, 4 = +z.
  AddConvexQuad(m, inside, c[0], c[2], c[6], c[4]);  // -x
  // Corners must run around the face's edge, changing one index bit per step (1, 3, 7, 5); either
  // direction will do, since AddConvexQuad turns the quad.
  AddConvexQuad(m, inside, c[1], c[3], c[7], c[5]);  // +x
  AddConvexQuad(m, inside, c[0], c[1], c[5], c[4]);  // -y
  AddConvexQuad(m, inside, c[2], c[3], c[7], c[6]);  // +y
  AddConvexQuad(m, inside, c[0], c[1], c[3], c[2]);  // -z
  AddConvexQuad(m, inside, c[4], c[5], c[7], c[6]);  // +z
}

// Last step for a built mesh: normals are recalculated only when their count differs from the
// positions, so a builder that supplies them all keeps its own. Bounds are taken here, so the
// positions must be final.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
  m->name = name;
  if (m->normals.size() != m->positions.size()) m->RecalculateNormals();
  m->RecalculateBounds();
  m->MarkChanged();
  return m;
}

// Surface of revolution about +Y through the profile (radius, y), bottom to top, smooth-shaded.
// Ends with a non-zero radius get flat caps.
void AddLathe(Mesh& m, const std::vector<std::pair<float, float>>& profile, int segments) {
  // Fewer than three segments would enclose no volume.
  segments = std::max(3, segments);
  auto base = static_cast<std::uint32_t>(m.positions.size());
  std::size_t rings = profile.size();
  for (const auto& [r, y] : profile)
    for (int j = 0; j < segments; ++j) {
      float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      // Ring i, segment j lands at base + i * segments + j, the layout the index arithmetic below
      // relies on.
      m.positions.push_back({r * std::cos(a), y, r * std::sin(a)});
    }
  std::size_t firstIndex = m.indices.size();
  auto s = static_cast<std::uint32_t>(segments);
  for (std::uint32_t i = 0; i + 1 < rings; ++i)
    for (std::uint32_t j = 0; j < s; ++j) {
      // The modulo joins the last segment to the first: with 8 segments, j = 7 pairs with 0. Both
      // sides share those vertices, so shading shows no seam.
      std::uint32_t lo0 = base + i * s + j, lo1 = base + i * s + (j + 1) % s;
      std::uint32_t hi0 = lo0 + s, hi1 = lo1 + s;
      // Wound so that the cross product of each triangle points away from the axis when the
      // profile rises in y.
      m.indices.insert(m.indices.end(), {lo0, hi0, lo1, hi0, hi1, lo1});
    }
  // Smooth normals over the side only.
  std::vector<Vector3> n(rings * s, Vector3::zero());
  // Starts at this lathe's own triangles, because n holds only its vertices and is indexed
  // relative to base. Larger faces weigh more, as the cross products are not normalized.
  for (std::size_t k = firstIndex; k < m.indices.size(); k += 3) {
    std::uint32_t a = m.indices[k], b = m.indices[k + 1], c = m.indices[k + 2];
    Vector3 fn = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    n[a - base] += fn;
    n[b - base] += fn;
    n[c - base] += fn;
  }
  for (std::size_t k = 0; k < n.size(); ++k) {
    Vector3 u = n[k].normalized();
    if (u == Vector3::zero()) {
      // A pole: point along the axis, away from the neighbouring ring.
      std::size_t ring = k / s;
      float yHere = profile[ring].second;
      // The bottom ring is compared with the one above it, other rings with the one below, so the
      // profile needs at least two rings.
      float yNext = profile[ring == 0 ? 1 : ring - 1].second;
      u = yHere >= yNext ? Vector3::up() : Vector3::down();
    }
    // Pushed in the order of the positions, before the caps append theirs, to keep the two arrays
    // in step.
    m.normals.push_back(u);
  }
  // A cap repeats the rim's vertices with an axial normal, so the side's smooth normals do not
  // bleed over the edge. A radius of practically zero is already closed and gets none.
  auto cap = [&](float r, float y, bool top) {
    if (r <= 1e-6f) return;
    auto c = static_cast<std::uint32_t>(m.positions.size());
    m.positions.push_back({0, y, 0});
    m.normals.push_back(top ? Vector3::up() : Vector3::down());
    for (std::uint32_t j = 0; j < s; ++j) {
      float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      m.positions.push_back({r * std::cos(a), y, r * std::sin(a)});
      m.normals.push_back(top ? Vector3::up() : Vector3::down());
    }
    for (std::uint32_t j = 0; j < s; ++j) {
      std::uint32_t p0 = c + 1 + j, p1 = c + 1 + (j + 1) % s;
      // The angle runs from +X towards +Z, so the rim order is reversed for the top to make each
      // cap face outward.
      if (top)
        m.indices.insert(m.indices.end(), {c, p1, p0});
      else
        m.indices.insert(m.indices.end(), {c, p0, p1});
    }
  };
  cap(profile.front().first, profile.front().second, false);
  cap(profile.back().first, profile.back().second, true);
}

// A pure rotation turns normals just as it turns positions. It must run before Finish, or the
// bounds would describe the unrotated shape.
void RotateAll(Mesh& m, Quaternion q) {
  for (auto& p : m.positions)
    p = q * p;
  for (auto& n : m.normals)
    n = q * n;
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box(Vector3 size) {
  auto m = std::make_shared<Mesh>();
  Vector3 h = size * 0.5f;
  Vector3 c[8];
  // The index bits follow AddHexahedron's order: i = 5 is +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    c[i] = {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
  AddHexahedron(*m, c);
  return Finish(m, "Box");
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  // Centred on the origin, with both ends capped.
  AddLathe(*m, {{radius, -height * 0.5f}, {radius, height * 0.5f}}, segments);
  return Finish(m, "Cylinder");
}

std::shared_ptr<Mesh> MeshFactory::Cone(float radius, float height, int segments) {
  auto m = std::make_shared<Mesh>();
  // The base, capped, sits at y = 0 and the tip at y = height, so unlike the cylinder it is not
  // centred.
  AddLathe(*m, {{radius, 0.0f}, {0.0f, height}}, segments);
  return Finish(m, "Cone");
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  // Two rings are the least that give a point between the poles; with rings = 2 the profile is
  // bottom pole, equator, top pole.
  rings = std::max(2, rings);
  std::vector<std::pair<float, float>> profile;
  for (int i = 0; i <= rings; ++i) {
    float phi = Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);  // 0 at the bottom
    profile.push_back({radius * std::sin(phi), -radius * std::cos(phi)});
  }
  AddLathe(*m, profile, segments);
  return Finish(m, "Sphere");
}

std::shared_ptr<Mesh> MeshFactory::Fuselage(float length, float radius, float noseFraction,
                                            float tailFraction, float tailRadiusFraction,
                                            int segments) {
  auto m = std::make_shared<Mesh>();
  noseFraction = Mathf::Clamp(noseFraction, 0.01f, 0.9f);
  // Nose and tail together take at most 99% of the length, so the tail's end and the nose's start
  // cannot meet: a nose of 0.9 leaves the tail up to 0.09.
  tailFraction = Mathf::Clamp(tailFraction, 0.0f, 0.99f - noseFraction);
  float tailR = radius * Mathf::Clamp01(tailRadiusFraction);
  float half = length * 0.5f;
  float noseLen = length * noseFraction, tailLen = length * tailFraction;
  // Profile from tail (-Z, built as -Y) to nose (+Z, built as +Y).
  std::vector<std::pair<float, float>> profile;
  profile.push_back({tailR, -half});
  // Without a tail this ring would fall on the first one, leaving a band of no length.
  if (tailLen > 0.0f) profile.push_back({radius, -half + tailLen});
  const int noseSteps = 5;
  float noseStart = half - noseLen;
  for (int i = 0; i <= noseSteps; ++i) {
    float t = static_cast<float>(i) / noseSteps;  // 0 at the shoulder, 1 at the tip
    // A quarter ellipse: at t = 0.6 the radius is 0.8 of the full one. It reaches 0 at the tip, so
    // no cap is added there; max keeps rounding from giving sqrt a negative value.
    float r = radius * std::sqrt(std::max(0.0f, 1.0f - t * t));
    profile.push_back({r, noseStart + noseLen * t});
  }
  AddLathe(*m, profile, segments);
  RotateAll(*m, Quaternion::Euler(90.0f, 0.0f, 0.0f));  // +Y onto +Z
  return Finish(m, "Fuselage");
}

std::shared_ptr<Mesh> MeshFactory::Wing(float span, float rootChord, float tipChord,
                                        float thickness, float sweep) {
  auto m = std::make_shared<Mesh>();
  float hs = span * 0.5f, ht = thickness * 0.5f;
  // Each half-wing is a convex slab from the root (x = 0) to a tip.
  for (float side : {-1.0f, 1.0f}) {
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
      bool tip = (i & 1) != 0;
      bool front = (i & 4) != 0;
      float x = tip ? side * hs : 0.0f;
      float chord = tip ? tipChord : rootChord;
      // Sweep moves the tip's leading edge back. With root chord 2, tip chord 1 and sweep 0.5, the
      // root spans z = 1 to -1 and the tip 0.5 to -0.5.
      float lead = tip ? rootChord * 0.5f - sweep : rootChord * 0.5f;
      float z = front ? lead : lead - chord;
      float y = (i & 2) ? ht : -ht;
      // On the -1 side the tip lies at negative x, which mirrors the corner order; AddConvexQuad
      // still turns each face outward.
      c[i] = {x, y, z};
    }
    AddHexahedron(*m, c);
  }
  return Finish(m, "Wing");
}

std::shared_ptr<Mesh> MeshFactory::Plate(float width, float depth, float thickness) {
  // Box takes x, y, z, so thickness goes in the middle; its name is then replaced.
  auto m = Box(Vector3(width, thickness, depth));
  m->name = "Plate";
  return m;
}

std::shared_ptr<Mesh> MeshFactory::Disc(float radius, int segments) {
  auto m = std::make_shared<Mesh>();
  segments = std::max(3, segments);
  auto s = static_cast<std::uint32_t>(segments);
  // Two opposite faces in one plane, each with its own vertices, since a vertex holds a single
  // normal.
  for (int side = 0; side < 2; ++side) {
    bool up = side == 0;
    auto c = static_cast<std::uint32_t>(m->positions.size());
    m->positions.push_back(Vector3::zero());
    m->normals.push_back(up ? Vector3::up() : Vector3::down());
    for (std::uint32_t j = 0; j < s; ++j) {
      float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      m->positions.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
      m->normals.push_back(up ? Vector3::up() : Vector3::down());
    }
    for (std::uint32_t j = 0; j < s; ++j) {
      std::uint32_t p0 = c + 1 + j, p1 = c + 1 + (j + 1) % s;
      if (up)
        m->indices.insert(m->indices.end(), {c, p1, p0});
      else
        m->indices.insert(m->indices.end(), {c, p0, p1});
    }
  }
  return Finish(m, "Disc");
}

std::shared_ptr<Mesh> MeshFactory::RotorBlades(float radius, float chord, int blades) {
  blades = std::max(1, blades);
  // One blade lying along Z, its thickness 8% of the chord; all parts refer to this mesh and
  // Combine copies its vertices for each.
  auto blade = Box(Vector3(chord, chord * 0.08f, radius));
  std::vector<MeshPart> parts;
  for (int i = 0; i < blades; ++i) {
    MeshPart p;
    p.mesh = blade;
    p.rotation =
        Quaternion::Euler(0.0f, 360.0f * static_cast<float>(i) / static_cast<float>(blades), 0.0f);
    // The box is centred, so it moves out by half its length along its own turned axis: with
    // radius 4 the centre is at 2 and the blade runs from the hub to 4.
    p.position = p.rotation * Vector3(0, 0, radius * 0.5f);
    parts.push_back(p);
  }
  auto m = Combine(parts);
  m->name = "RotorBlades";
  return m;
}

std::shared_ptr<Mesh> MeshFactory::Quad(float size) {
  auto m = std::make_shared<Mesh>();
  float h = size * 0.5f;
  // Clockwise seen from above, so this single-sided quad faces up.
  m->positions = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
  m->normals.assign(4, Vector3::up());
  m->indices = {0, 1, 2, 0, 2, 3};
  return Finish(m, "Quad");
}

std::shared_ptr<Mesh> MeshFactory::TerrainGrid(std::span<const float> heights, int samplesX,
                                               int samplesZ, float sizeX, float sizeZ) {
  auto m = std::make_shared<Mesh>();
  // One sample along a side would make the spacing divide by zero, and a short span would be read
  // past its end; either gives an empty mesh. Surplus heights are ignored.
  if (samplesX < 2 || samplesZ < 2 ||
      heights.size() < static_cast<std::size_t>(samplesX) * samplesZ)
    return Finish(m, "TerrainGrid");
  float dx = sizeX / static_cast<float>(samplesX - 1),
        dz = sizeZ / static_cast<float>(samplesZ - 1);
  // Heights are stored row by row along x. Clamping keeps the neighbour lookups for the normals
  // inside the grid at its edges.
  auto h = [&](int x, int z) {
    x = std::clamp(x, 0, samplesX - 1);
    z = std::clamp(z, 0, samplesZ - 1);
    return heights[static_cast<std::size_t>(z) * samplesX + x];
  };
  m->positions.reserve(static_cast<std::size_t>(samplesX) * samplesZ);
  for (int z = 0; z < samplesZ; ++z)
    for (int x = 0; x < samplesX; ++x) {
      // The grid starts at the local origin: 5 samples over a size of 100 stand 25 apart, from 0
      // to 100.
      m->positions.push_back({x * dx, h(x, z), z * dz});
      // Central differences: smooth without a pass over the triangles.
      Vector3 n(-(h(x + 1, z) - h(x - 1, z)) / (2 * dx), 1.0f,
                -(h(x, z + 1) - h(x, z - 1)) / (2 * dz));
      m->normals.push_back(n.normalized());
    }
  auto sx = static_cast<std::uint32_t>(samplesX);
  m->indices.reserve(static_cast<std::size_t>(samplesX - 1) * (samplesZ - 1) * 6);
  for (std::uint32_t z = 0; z + 1 < static_cast<std::uint32_t>(samplesZ); ++z)
    for (std::uint32_t x = 0; x + 1 < sx; ++x) {
      // In a grid 3 samples wide, cell (1, 0) has corners 1, 2, 4 and 5 and gives triangles 1, 4,
      // 2 and 4, 5, 2, both facing up.
      std::uint32_t i00 = z * sx + x, i10 = i00 + 1, i01 = i00 + sx, i11 = i01 + 1;
      m->indices.insert(m->indices.end(), {i00, i01, i10, i01, i11, i10});
    }
  return Finish(m, "TerrainGrid");
}

std::shared_ptr<Mesh> MeshFactory::Combine(std::span<const MeshPart> parts) {
  auto m = std::make_shared<Mesh>();
  // Colours are one per position or absent, so a single coloured part means the other parts need
  // them too.
  bool anyColor = false;
  for (const auto& p : parts)
    if (p.mesh && (p.useColor || !p.mesh->colors.empty())) anyColor = true;
  for (const auto& p : parts) {
    if (!p.mesh) continue;
    const Mesh& src = *p.mesh;
    auto base = static_cast<std::uint32_t>(m->positions.size());
    Matrix4x4 trs = Matrix4x4::TRS(p.position, p.rotation, p.scale);
    // Normals take the inverse scale to stay perpendicular: stretching x by 2 turns (1, 1, 0) into
    // (0.5, 1, 0) before normalizing. A flattened axis uses 0 to avoid dividing by zero.
    Vector3 inv(p.scale.x != 0 ? 1 / p.scale.x : 0, p.scale.y != 0 ? 1 / p.scale.y : 0,
                p.scale.z != 0 ? 1 / p.scale.z : 0);
    for (std::size_t i = 0; i < src.positions.size(); ++i) {
      m->positions.push_back(trs.MultiplyPoint3x4(src.positions[i]));
      Vector3 n = i < src.normals.size() ? src.normals[i] : Vector3::up();
      m->normals.push_back((p.rotation * Vector3::Scale(n, inv)).normalized());
      if (anyColor) {
        // The part's colour overrides the mesh's own; white is the fallback because it leaves the
        // renderer's colour unchanged when multiplied.
        Color c = p.useColor ? p.color : (i < src.colors.size() ? src.colors[i] : Color::white());
        m->colors.push_back(c);
      }
    }
    // A mirroring scale turns the winding inside out; put it back.
    bool mirrored = p.scale.x * p.scale.y * p.scale.z < 0.0f;
    for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
      // Source indices count from the part's own first vertex, so they shift by what earlier parts
      // added.
      std::uint32_t a = base + src.indices[i], b = base + src.indices[i + 1],
                    c = base + src.indices[i + 2];
      if (mirrored) std::swap(b, c);
      m->indices.insert(m->indices.end(), {a, b, c});
    }
  }
  // One normal was added per position, so Finish keeps them; with no usable parts the result is an
  // empty mesh.
  return Finish(m, "Combined");
}

}  // namespace cg
