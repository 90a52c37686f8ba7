// MainSceneWorld.cpp -- the battle's world: sky and light, ground, water, roads, woods, the
// capital and the post. Everything here is scenery: nothing the battle looks up but "Terrain".
//
// [SECTION] sky  [SECTION] ground  [SECTION] woods  [SECTION] capital  [SECTION] post
#include "scenes/MainSceneWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "names/SceneNames.h"
#include "platform/core/Random.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"
#include "platform/render/Terrain.h"
#include "presentation/DynamicSky.h"
#include "presentation/Rotation.h"
#include "scenes/MainSceneDesign.h"
#include "scenes/MainSceneMeshes.h"
#include "scenes/MainSceneModels.h"

namespace cg {

using scene_meshes::MeshChild;
using scene_meshes::MeshPtr;
using scene_meshes::Part;

namespace {

// Scenery has its own fixed dice: the same world every battle, and the game's sequence untouched.
struct Dice {
  // The engine is the whole state: the distributions are made anew in each call, so a seed and the
  // order of calls fix the results. Adding, removing or reordering one draw changes what later
  // draws from the same Dice give.
  explicit Dice(std::uint32_t seed) : engine(seed) {}
  float Range(float a, float b) { return std::uniform_real_distribution<float>(a, b)(engine); }
  // Gives 0 to n - 1, since the standard integer distribution includes both its bounds; n must be
  // at least 1.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); }
  std::mt19937 engine;
};

// Scales the colour only and keeps alpha. Nothing is clamped, so a factor above 1 brightens and
// may push a channel past 1.
Color Shade(Color c, float f) {
  return Color(c.r * f, c.g * f, c.b * f, c.a);
}

// Eases from 0 at edge0 to 1 at edge1 and stays flat outside them. The edges must differ, as their
// distance is a divisor. With edges 25 and 90, v = 57.5 gives t = 0.5 and a result of 0.5. Callers
// that need a falling ramp take 1 minus this.
float Smooth(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

// [SECTION] sky

namespace {

std::optional<BattleSkyKind>& ChosenSkyKind() {
  static std::optional<BattleSkyKind> kind;
  return kind;
}

}  // namespace

BattleSky ChooseBattleSky() {
  // The battle's next number decides, and stays the battle's own.
  const std::uint64_t roll = Random::Peek();
  BattleSky sky;
  // Day is the most common, then dusk, then night.
  const int phase = static_cast<int>((roll >> 8) % 10);
  sky.kind = phase < 5   ? BattleSkyKind::Day
             : phase < 8 ? BattleSkyKind::Dusk
                         : BattleSkyKind::Night;
  if (ChosenSkyKind()) sky.kind = *ChosenSkyKind();
  sky.haze = ((roll >> 20) & 3u) == 0u;
  return sky;
}

void SetBattleSkyKind(std::optional<BattleSkyKind> kind) {
  ChosenSkyKind() = kind;
}

std::optional<BattleSkyKind> BattleSkyKindNamed(std::string_view name) {
  if (name == "day") return BattleSkyKind::Day;
  if (name == "dusk") return BattleSkyKind::Dusk;
  if (name == "night") return BattleSkyKind::Night;
  return std::nullopt;
}

namespace {

// Searchlights sweeping the night sky from around the post, and tracer fire on the horizon.
void BuildNightLights(Scene& scene) {
  GameObject& root = scene.CreateObject("NightLights");
  struct Beam {
    Vector3 at;
    float yaw, pitch, sweep;
  };
  const Beam beams[] = {{{-260, 0, 420}, 20, -58, 9.0f},
                        {{340, 0, 300}, -25, -64, -7.0f},
                        {{-1300, 0, -700}, 240, -60, 5.0f},
                        {{1100, 0, -1300}, 130, -66, -6.0f}};
  // One cone mesh serves all four beams. A radius of 38 over a length of 1400 makes a beam about 3
  // degrees wide.
  auto cone = MeshFactory::Cone(38.0f, 1400.0f, 14);
  int n = 0;
  for (const Beam& b : beams) {
    // The table holds y = 0 for the lamps; the real height comes from the designed terrain
    // function, so no Terrain object has to exist yet.
    const float ground = DesignedTerrainHeight(b.at.x, b.at.z);
    GameObject& lamp = root.AddChild("Searchlight" + std::to_string(n++));
    lamp.transform().localPosition = Vector3(b.at.x, ground + 3.0f, b.at.z);
    lamp.transform().localRotation = Quaternion::Euler(b.pitch, b.yaw, 0.0f);
    auto& turn = lamp.AddComponent<Rotation>();
    turn.rotSpeedY = b.sweep;
    turn.rotSpeedX = 0.6f;
    turn.rotLengthX = 24.0f;
    turn.rotSpeedZ = 0.0f;
    // The beam: a long pale cone, its tip on the lamp.
    GameObject& beam =
        MeshChild(lamp, "Beam", cone, Vector3(0, 0, 1400.0f), Color(0.75f, 0.82f, 1.0f, 0.09f));
    // The cone is built pointing up its own y axis from its base. Turning it by -90 about x points
    // the tip back along -z, so with the base 1400 out the tip falls on the lamp, and the beam
    // follows the lamp's forward axis.
    beam.transform().localRotation = Quaternion::Euler(-90.0f, 0.0f, 0.0f);
    auto* r = beam.GetComponent<MeshRenderer>();
    r->emissive = true;
    r->castShadows = false;
    MeshChild(lamp, "Lamp", MeshFactory::Sphere(2.0f, 8, 6), Vector3::zero(),
              Color(1.0f, 1.0f, 0.9f))
        .GetComponent<MeshRenderer>()
        ->emissive = true;
  }
  // Tracers: streams of glowing rounds climbing from far gun positions.
  const Vector3 guns[] = {{-1500, 0, 1700}, {1400, 0, 1900}, {-1900, 0, -900}, {2100, 0, 300}};
  // The counter starts again because it now feeds the tracers' names, angles, rates and seeds, not
  // just the names.
  n = 0;
  for (const Vector3& g : guns) {
    GameObject& gun = root.AddChild("Tracers" + std::to_string(n));
    gun.transform().localPosition = Vector3(g.x, DesignedTerrainHeight(g.x, g.z) + 2.0f, g.z);
    // Pitch alternates between -62 and -56 and yaw grows by 30 per gun, so the streams don't climb
    // in parallel. Gun 1, for example, gets -56 and 30.
    gun.transform().localRotation = Quaternion::Euler(-62.0f + 6.0f * static_cast<float>(n % 2),
                                                      30.0f * static_cast<float>(n), 0.0f);
    auto& ps = gun.AddComponent<ParticleSystem>();
    // The defaults for the kind go in first so that the values set below win; called later, it
    // could overwrite them.
    ps.ApplyKindDefaults(ParticleKind::Flame);
    ps.emissionRate = 7.0f + 2.0f * static_cast<float>(n);
    ps.startLifetime = 3.0f;
    ps.startSpeed = 380.0f;
    ps.startSize = 7.0f;
    ps.endSizeMultiplier = 0.6f;
    ps.spreadAngle = 7.0f;
    ps.gravityModifier = 0.6f;
    ps.randomness = 0.15f;
    ps.startColor = Color(1.0f, 0.78f, 0.35f, 1.0f);
    ps.endColor = Color(1.0f, 0.35f, 0.1f, 0.0f);
    // The fastest gun emits 13 rounds a second that live about 3 seconds, so some 39 are in the
    // air at once and the cap leaves plenty of room.
    ps.maxParticles = 120;
    ps.randomSeed = 9000u + static_cast<std::uint64_t>(n);
    ++n;
  }
}

}  // namespace

void BuildSkyAndLight(Scene& scene, const BattleSky& b) {
  GameObject& sun = scene.CreateObject("Directional Light");
  auto& light = sun.AddComponent<Light>();
  GameObject& skyObject = scene.CreateObject(names::kSky);
  auto& sky = skyObject.AddComponent<Sky>();
  switch (b.kind) {
    case BattleSkyKind::Day:
      // High sun over the left shoulder: the aircraft ahead are lit, the capital behind too.
      sun.transform().localRotation = Quaternion::Euler(50.0f, 35.0f, 0.0f);
      light.color = Color(1.0f, 0.96f, 0.88f);
      light.intensity = 1.15f;
      light.ambientColor = Color(0.44f, 0.50f, 0.60f);
      sky.zenithColor = Color(0.16f, 0.38f, 0.78f);
      sky.horizonColor = Color(0.70f, 0.82f, 0.94f);
      sky.cloudColor = Color(1.0f, 1.0f, 1.0f);
      sky.cloudCover = 0.42f;
      sky.fogColor = Color(0.70f, 0.80f, 0.90f);
      break;
    case BattleSkyKind::Dusk:
      // The sun low ahead and to the right: the aircraft come in out of the sunset.
      sun.transform().localRotation = Quaternion::Euler(7.0f, 200.0f, 0.0f);
      light.color = Color(1.0f, 0.62f, 0.36f);
      light.intensity = 1.05f;
      light.ambientColor = Color(0.46f, 0.40f, 0.50f);
      sky.zenithColor = Color(0.13f, 0.17f, 0.38f);
      sky.horizonColor = Color(0.98f, 0.60f, 0.36f);
      sky.cloudColor = Color(1.0f, 0.68f, 0.52f);
      sky.cloudCover = 0.5f;
      sky.fogColor = Color(0.80f, 0.56f, 0.46f);
      // The sunset catches the edges of an aircraft seen against the darker ground.
      sky.rimColor = Color(1.0f, 0.66f, 0.45f, 0.22f);
      break;
    case BattleSkyKind::Night:
      // Moonlight: cold, dim, enough to read the ground; the lamps and flames do the rest.
      sun.transform().localRotation = Quaternion::Euler(38.0f, 150.0f, 0.0f);
      light.color = Color(0.55f, 0.65f, 0.95f);
      light.intensity = 0.45f;
      light.ambientColor = Color(0.12f, 0.15f, 0.24f);
      light.shadowStrength = 0.5f;
      // The horizon keeps a glow (the moon on the haze, the capital's lights), so an aircraft
      // low ahead stands dark against it; the sky's light rims the aircraft higher up.
      sky.zenithColor = Color(0.01f, 0.02f, 0.06f);
      sky.horizonColor = Color(0.15f, 0.19f, 0.32f);
      sky.cloudColor = Color(0.16f, 0.18f, 0.25f);
      sky.cloudCover = 0.35f;
      sky.fogColor = Color(0.08f, 0.10f, 0.17f);
      sky.starBrightness = 1.0f;
      sky.rimColor = Color(0.55f, 0.68f, 1.0f, 0.9f);
      break;
  }
  sky.groundColor = Shade(sky.fogColor, 0.6f);
  sky.fogStartDistance = b.haze ? 500.0f : 1500.0f;
  sky.fogEndDistance = b.haze ? 6500.0f : 11000.0f;
  if (b.haze) sky.cloudCover = std::min(0.8f, sky.cloudCover + 0.2f);
  // Clouds drift slowly; the dome stays centred on the player (set once "Player" exists).
  auto& drift = skyObject.AddComponent<DynamicSky>();
  drift.ssgUvRotateSpeed = 0.6f;
  drift.ssgUvRotateDistance = 0.05f;
  if (b.kind == BattleSkyKind::Night) BuildNightLights(scene);
}

// [SECTION] ground

namespace {

// Field colours of the plain: the patchwork the post looks over.
Color FieldColor(float x, float z, Dice& dice) {
  static const Color fields[] = {
      {0.33f, 0.48f, 0.22f}, {0.42f, 0.54f, 0.24f}, {0.28f, 0.42f, 0.20f},
      {0.55f, 0.56f, 0.30f}, {0.36f, 0.50f, 0.26f}, {0.47f, 0.44f, 0.28f},
  };
  // Cells of about 400 m, each its own crop; the dice only break the pattern's regularity.
  const int cx = static_cast<int>(std::floor((x + 0.3f * z) / 420.0f));
  // The two axes are skewed so field borders don't run straight along x and z. Rounding must be
  // floor: plain truncation would join the cells on both sides of zero into one of double width.
  // The point (500, 0) gives 1.19 and -0.26, hence cell (1, -1).
  const int cz = static_cast<int>(std::floor((z - 0.2f * x) / 380.0f));
  const std::uint32_t h =
      static_cast<std::uint32_t>(cx * 73856093) ^ static_cast<std::uint32_t>(cz * 19349663);
  // The hash is unsigned, so the remainder is a valid index from 0 to 5 for negative cells too. If
  // the table changes size, the 6 must change with it.
  Color c = fields[h % 6];
  // Brightness varies from 0.94 to 1.02. This takes one draw per sample, so the grain depends on
  // the order in which Ground() visits the samples.
  const float grain = 0.94f + 0.08f * dice.Range(0.0f, 1.0f);
  return Shade(c, grain);
}

// A flat strip along a polyline, a little above the ground (roads) or level (water).
MeshPtr Ribbon(const std::vector<Vector2>& line, float halfWidth, float step,
               const std::function<float(float, float)>& height, Color color) {
  // Works in two passes: the polyline is cut into shorter pieces, then a left and a right vertex
  // are set out at each resulting point and joined into quads. The line must hold at least one
  // point, as its last one is read unconditionally.
  auto m = std::make_shared<Mesh>();
  std::vector<Vector2> pts;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Vector2 a = line[i], b = line[i + 1];
    const float len = Vector2(b.x - a.x, b.y - a.y).magnitude();
    // Rounding down makes pieces at least as long as the step, except on a segment already shorter
    // than it. A length of 100 with a step of 30 gives 3 pieces of 33.3; a length of 20 stays
    // whole.
    const int n = std::max(1, static_cast<int>(len / step));
    for (int k = 0; k < n; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(n);
      pts.emplace_back(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
  }
  // The loop above adds the start of each segment but not its end, so joints aren't doubled and
  // only the very last point is left to add.
  pts.push_back(line.back());
  for (std::size_t i = 0; i < pts.size(); ++i) {
    // The direction is taken from the neighbour before to the neighbour after, which turns the
    // strip gradually at a bend. At the two ends the point itself stands in for the missing
    // neighbour.
    const Vector2 prev = pts[i > 0 ? i - 1 : i], next = pts[i + 1 < pts.size() ? i + 1 : i];
    Vector2 dir(next.x - prev.x, next.y - prev.y);
    // The floor avoids dividing by zero when the neighbours coincide. The direction is then zero
    // and the strip pinches to no width at that point.
    const float len = std::max(dir.magnitude(), 1e-3f);
    dir = Vector2(dir.x / len, dir.y / len);
    const Vector2 right(dir.y, -dir.x);
    for (float side : {-1.0f, 1.0f}) {
      const float x = pts[i].x + right.x * halfWidth * side,
                  z = pts[i].y + right.y * halfWidth * side;
      // The height is asked for at the edge vertex, not at the centre line, so a road tilts with a
      // side slope. The left vertex goes in first, which the index pass relies on.
      m->positions.emplace_back(x, height(x, z), z);
      m->normals.push_back(Vector3::up());
      m->colors.push_back(color);
    }
  }
  for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(pts.size()); ++i) {
    // Left vertices have even numbers and right ones odd. For i = 1 the quad uses 2, 3, 4 and 5,
    // giving triangles 2-4-3 and 4-5-3. Both wind the same way, so the strip faces up along its
    // whole length.
    const std::uint32_t l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    m->indices.insert(m->indices.end(), {l0, l1, r0, l1, r1, r0});
  }
  m->name = "Ribbon";
  m->RecalculateBounds();
  m->MarkChanged();
  return m;
}

template <std::size_t N>
std::vector<Vector2> Line(const std::array<Vector2, N>& a) {
  // Ribbon takes a vector so that it can serve the design's arrays whatever their length; this
  // makes the copy.
  return std::vector<Vector2>(a.begin(), a.end());
}

// Where the two polylines cross, if they do: the first crossing in `a`'s order.
template <std::size_t N, std::size_t M>
bool Crossing(const std::array<Vector2, N>& a, const std::array<Vector2, M>& b, Vector2* at,
              Vector2* along) {
  // Tests segment against segment by solving p + r * t = q + s * u with cross products. For p (0,
  // 0), r (10, 0), q (4, -5) and s (0, 10), den is 100, t is 0.4 and u is 0.5, so they meet at (4,
  // 0). The outputs are written only when the result is true.
  for (std::size_t i = 0; i + 1 < N; ++i)
    for (std::size_t j = 0; j + 1 < M; ++j) {
      const Vector2 p = a[i], r(a[i + 1].x - p.x, a[i + 1].y - p.y);
      const Vector2 q = b[j], s(b[j + 1].x - q.x, b[j + 1].y - q.y);
      const float den = r.x * s.y - r.y * s.x;
      // Parallel segments, including ones that lie on each other, have no single crossing point
      // and would divide by a near-zero value.
      if (std::fabs(den) < 1e-6f) continue;
      const float t = ((q.x - p.x) * s.y - (q.y - p.y) * s.x) / den;
      const float u = ((q.x - p.x) * r.y - (q.y - p.y) * r.x) / den;
      // Both ends count as part of a segment, so a crossing exactly on a joint of either polyline
      // is still found.
      if (t < 0 || t > 1 || u < 0 || u > 1) continue;
      *at = Vector2(p.x + r.x * t, p.y + r.y * t);
      const float len = std::max(r.magnitude(), 1e-3f);
      *along = Vector2(r.x / len, r.y / len);
      return true;
    }
  return false;
}

// A road bridge: deck, railings and piers, along `along` centred on `at`.
void AddBridge(std::vector<MeshPart>& parts, Vector2 at, Vector2 along, float length, float width,
               float deckY, Color stone) {
  // The arguments are x then z because yaw 0 looks along +z: a direction of (1, 0) gives 90
  // degrees. The boxes have their length on local z, so this lays them along the road.
  const float yaw = std::atan2(along.x, along.y) * Mathf::Rad2Deg;
  const Quaternion q = Quaternion::Euler(0.0f, yaw, 0.0f);
  const Vector3 c(at.x, deckY, at.y);
  parts.push_back(Part(MeshFactory::Box({width, 1.6f, length}), c, stone, q));
  // The deck is 1.6 thick, so its top is 0.8 above its centre. A railing 1.2 high centred at 1.4
  // starts exactly there, and the inset of 0.3 keeps its outer face flush with the deck's edge.
  for (float side : {-1.0f, 1.0f})
    parts.push_back(Part(MeshFactory::Box({0.6f, 1.2f, length}),
                         c + q * Vector3(side * (width * 0.5f - 0.3f), 1.4f, 0.0f),
                         Shade(stone, 0.85f), q));
  // Piers reach from the deck's centre down to y = -8 whatever the deck height, to stand below the
  // river bed's surface line. With deckY = 2.5 a pier is 10.5 high and centred 5.25 lower, at
  // -2.75.
  for (float f : {-0.33f, 0.0f, 0.33f})
    parts.push_back(Part(MeshFactory::Box({width * 0.7f, deckY + 8.0f, 5.0f}),
                         c + q * Vector3(0.0f, -(deckY + 8.0f) * 0.5f, f * length),
                         Shade(stone, 0.75f), q));
}

// The ground is the same in every battle: its samples are worked out once a run and copied
// into each new battle scene.
struct DesignedGround {
  // Both arrays run row by row, x fastest, so sample (ix, iz) is at iz * n + ix in each.
  std::vector<float> heights;
  std::vector<Color> colors;
};

const DesignedGround& Ground() {
  // A function-local static runs this once, on the first call, and the reference stays valid for
  // the rest of the run. Callers get it const, so one battle can't alter the next one's ground.
  static const DesignedGround ground = [] {
    const float half = WorldDesign::terrainSize * 0.5f;
    const int n = WorldDesign::terrainSamples;
    std::vector<float> heights(static_cast<std::size_t>(n) * n);
    std::vector<Color> colors(heights.size());
    // There is one interval fewer than samples, so the first sample lies on one edge and the last
    // on the other. The sample count must be at least 2.
    const float step = WorldDesign::terrainSize / static_cast<float>(n - 1);
    Dice dice(4242u);
    const Color bank(0.46f, 0.44f, 0.30f), reed(0.24f, 0.36f, 0.18f), rock(0.50f, 0.47f, 0.40f),
        hillGreen(0.24f, 0.36f, 0.19f);
    for (int iz = 0; iz < n; ++iz)
      for (int ix = 0; ix < n; ++ix) {
        const float x = -half + ix * step, z = -half + iz * step;
        const float h = DesignedTerrainHeight(x, z);
        // The cast comes before the multiplication so the product is worked out in size_t and not
        // in int.
        const std::size_t i = static_cast<std::size_t>(iz) * n + ix;
        heights[i] = h;
        // The blends below are laid over one another and the later ones win: near the river, reed
        // and then sand cover the field, pasture or rock beneath, however high the ground is.
        Color c = FieldColor(x, z, dice);
        // Hills turn to darker pasture, their tops to bare rock.
        c = Color::Lerp(c, hillGreen, Smooth(25.0f, 90.0f, h));
        c = Color::Lerp(c, rock, Smooth(130.0f, 210.0f, h));
        // Reeds along the banks, sand at the water.
        const float d = DistanceToRiver(x, z);
        // Fully reed up to 40 beyond the river's half width and gone at 150; halfway, at 95, it is
        // an even mix. The sand laid on next ends at 60, so reeds show unmixed from there inward
        // only in part.
        c = Color::Lerp(c, reed,
                        1.0f - Smooth(WorldDesign::riverHalfWidth + 40.0f,
                                      WorldDesign::riverHalfWidth + 150.0f, d));
        c = Color::Lerp(
            c, bank,
            1.0f - Smooth(WorldDesign::riverHalfWidth, WorldDesign::riverHalfWidth + 60.0f, d));
        colors[i] = c;
      }
    return DesignedGround{std::move(heights), std::move(colors)};
  }();
  return ground;
}

}  // namespace

GameObject& BuildTerrain(Scene& scene) {
  GameObject& ground = scene.CreateObject("Terrain");
  const float half = WorldDesign::terrainSize * 0.5f;
  // The object stands at the terrain's low corner, not its centre. This puts sample (0, 0) at
  // (-half, -half), the same place Ground() computed it for.
  ground.transform().localPosition = {-half, 0.0f, -half};
  auto& terrain = ground.AddComponent<Terrain>();
  terrain.size = Vector3(WorldDesign::terrainSize, 100.0f, WorldDesign::terrainSize);
  const int n = WorldDesign::terrainSamples;
  terrain.SetHeights(n, n, Ground().heights);
  terrain.SetColors(Ground().colors);

  // Water: one level sheet along the river; the banks hide what lies under the ground.
  GameObject& water = scene.CreateObject("River");
  auto& wr = water.AddComponent<MeshRenderer>();
  // The sheet is 70 wider than the river on either side, so the visible shoreline is where the
  // ground rises through it rather than the straight edge of the strip.
  wr.mesh = Ribbon(
      Line(WorldDesign::river), WorldDesign::riverHalfWidth + 70.0f, 60.0f,
      [](float, float) { return WorldDesign::riverWaterHeight; }, Color(0.20f, 0.34f, 0.42f));
  wr.castShadows = false;

  // Roads a little above the ground they follow, and a bridge where the highway meets the river.
  GameObject& roads = scene.CreateObject("Roads");
  // Samples the finished terrain, so the heights must be set before any road is built. The floor
  // of 0.6 keeps a road from dipping into low ground, and the extra 0.5 lifts it clear of the
  // surface. Ground at 0.2 gives 1.1, ground at 12 gives 12.5.
  auto onGround = [&terrain](float x, float z) {
    return std::max(terrain.SampleWorldHeight(Vector3(x, 0, z)), 0.6f) + 0.5f;
  };
  const Color asphalt(0.30f, 0.30f, 0.29f);
  std::vector<MeshPart> roadParts;
  roadParts.push_back(Part(
      Ribbon(Line(WorldDesign::frontRoad), WorldDesign::roadHalfWidth, 30.0f, onGround, asphalt),
      Vector3::zero(), asphalt));
  roadParts.push_back(Part(Ribbon(Line(WorldDesign::capitalRoad), WorldDesign::roadHalfWidth * 0.8f,
                                  25.0f, onGround, asphalt),
                           Vector3::zero(), asphalt));
  Vector2 at, along;
  // The two vectors hold nothing useful unless this returns true. The deck reaches 90 past the
  // river's half width at each end and is a tenth wider than the road it carries.
  if (Crossing(WorldDesign::frontRoad, WorldDesign::river, &at, &along))
    AddBridge(roadParts, at, along, 2.0f * (WorldDesign::riverHalfWidth + 90.0f),
              2.2f * WorldDesign::roadHalfWidth, 2.5f, Color(0.62f, 0.60f, 0.56f));
  auto& rr = roads.AddComponent<MeshRenderer>();
  rr.mesh = MeshFactory::Combine(roadParts);
  rr.castShadows = false;
  BuildWoods(scene);
  return ground;
}

// [SECTION] woods

namespace {

// Measured from the foot at y = 0. The cones start at 2.2, 5.0 and 7.6, each below the tip of the
// one before, so the tiers overlap without gaps; the last tip is at 11.6.
MeshPtr PineMesh() {
  std::vector<MeshPart> p;
  p.push_back(
      Part(MeshFactory::Cylinder(0.35f, 3.0f, 5), {0, 1.5f, 0}, Color(0.36f, 0.26f, 0.18f)));
  p.push_back(Part(MeshFactory::Cone(3.2f, 6.0f, 7), {0, 2.2f, 0}, Color(0.16f, 0.30f, 0.16f)));
  p.push_back(Part(MeshFactory::Cone(2.5f, 5.0f, 7), {0, 5.0f, 0}, Color(0.18f, 0.34f, 0.18f)));
  p.push_back(Part(MeshFactory::Cone(1.7f, 4.0f, 7), {0, 7.6f, 0}, Color(0.20f, 0.38f, 0.20f)));
  return MeshFactory::Combine(p);
}

// The crown is one flattened ball and a smaller one set off centre, so the random yaw given in
// BuildWoods changes the tree's outline.
MeshPtr BroadleafMesh() {
  std::vector<MeshPart> p;
  p.push_back(Part(MeshFactory::Cylinder(0.4f, 4.0f, 5), {0, 2.0f, 0}, Color(0.38f, 0.29f, 0.20f)));
  p.push_back(Part(MeshFactory::Sphere(3.4f, 7, 5), {0, 6.0f, 0}, Color(0.27f, 0.45f, 0.20f),
                   Quaternion::identity(), {1.0f, 0.85f, 1.0f}));
  p.push_back(
      Part(MeshFactory::Sphere(2.4f, 6, 4), {1.6f, 7.4f, 0.8f}, Color(0.31f, 0.50f, 0.22f)));
  return MeshFactory::Combine(p);
}

}  // namespace

void BuildWoods(Scene& scene) {
  GameObject& woods = scene.CreateObject("Woods");
  // One mesh per kind of tree, shared by every tree of that kind: the renderer draws each kind
  // in one instanced call however many stand.
  const MeshPtr kinds[2] = {PineMesh(), BroadleafMesh()};
  Dice dice(1717u);
  const Vector3 capital = WorldDesign::capitalCentre;
  auto clear = [&](float x, float z) {
    const float r = std::sqrt(x * x + z * z);
    const float rc =
        std::sqrt((x - capital.x) * (x - capital.x) + (z - capital.z) * (z - capital.z));
    // Keeps trees off the post, the city, the water and both roads. The limits are measured to the
    // trunk, so a crown may lean a little over them.
    return r > 90.0f && rc > 1200.0f &&
           DistanceToRiver(x, z) > WorldDesign::riverHalfWidth + 35.0f &&
           DistanceToLine(WorldDesign::frontRoad, x, z) > 25.0f &&
           DistanceToLine(WorldDesign::capitalRoad, x, z) > 20.0f;
  };
  int count = 0;
  auto plant = [&](float x, float z, int kind, float scale) {
    // A refused spot returns before the draws below, though the caller has already made its own.
    // Changing the limits in clear, or the course of a road or river, therefore also changes the
    // look and place of trees planted afterwards.
    if (!clear(x, z)) return;
    GameObject& t = woods.AddChild("Tree");
    // Sinking the tree by 0.3 hides the gap that would show under the trunk's downhill side on a
    // slope.
    t.transform().localPosition = Vector3(x, DesignedTerrainHeight(x, z) - 0.3f, z);
    t.transform().localRotation = Quaternion::Euler(0.0f, dice.Range(0.0f, 360.0f), 0.0f);
    t.transform().localScale = Vector3(scale, scale * dice.Range(0.9f, 1.2f), scale);
    auto& r = t.AddComponent<MeshRenderer>();
    r.mesh = kinds[kind];
    const float tint = dice.Range(0.85f, 1.1f);
    // Green gets a further small draw of its own, so trees differ in hue as well as brightness
    // while still sharing one mesh.
    r.color = Color(tint, tint * dice.Range(0.95f, 1.05f), tint, 1.0f);
    r.castShadows = false;
    ++count;
  };
  // Woods: clusters on the plain and up the hills, denser to the sides than straight ahead.
  for (int w = 0; w < 34; ++w) {
    const float angle = dice.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    const float dist = dice.Range(350.0f, 4200.0f);
    const float cx = std::sin(angle) * dist, cz = std::cos(angle) * dist;
    const float radius = dice.Range(70.0f, 220.0f);
    // Gives 10 to 33 tries per wood; spots that clear refuses are not replaced, so a wood near a
    // road or the river comes out thinner.
    const int trees = 10 + dice.Below(24);
    const int mainKind = dice.Below(2);
    for (int k = 0; k < trees; ++k) {
      // The square root spreads trees evenly over the disc. A draw of 0.25 gives half the radius,
      // and that inner circle holds a quarter of the area; without it they would crowd the centre.
      const float a = dice.Range(0.0f, 6.2831853f), rr = radius * std::sqrt(dice.Range(0.0f, 1.0f));
      plant(cx + std::sin(a) * rr, cz + std::cos(a) * rr,
            dice.Below(5) == 0 ? 1 - mainKind : mainKind, dice.Range(1.0f, 1.8f));
    }
  }
  // A few trees close to the post, where the player sees their shape.
  for (int k = 0; k < 26; ++k) {
    // Starting at 110 keeps these outside the 90 that clear reserves round the post. There is no
    // square root here, so they stand denser towards the near end.
    const float a = dice.Range(0.0f, 6.2831853f), rr = dice.Range(110.0f, 320.0f);
    plant(std::sin(a) * rr, std::cos(a) * rr, dice.Below(2), dice.Range(1.0f, 1.5f));
  }
  // Rows along the highway.
  for (std::size_t i = 0; i + 1 < WorldDesign::frontRoad.size(); ++i) {
    const Vector2 a = WorldDesign::frontRoad[i], b = WorldDesign::frontRoad[i + 1];
    // About 25 spots per segment whatever its length, so long segments get wider gaps.
    for (float t = 0.0f; t < 1.0f; t += 0.04f) {
      const float x = a.x + (b.x - a.x) * t, z = a.y + (b.y - a.y) * t;
      if (std::fabs(x) > 3500.0f || dice.Below(3) == 0) continue;
      // An offset of 32 in z clears the road's 25 limit while the road runs mainly along x. Where
      // it turns more than about 39 degrees from x, the true distance falls below 25 and clear
      // starts to refuse the trees. Kind 1 is the broadleaf in the kinds table.
      plant(x + dice.Range(-4.0f, 4.0f), z + 32.0f, 1, dice.Range(0.9f, 1.2f));
    }
  }
  (void)count;
}

// [SECTION] capital

namespace {

// A tall building of the fifties: stepped tiers, a spire and a star.
void AddSpireTower(std::vector<MeshPart>& p, Vector3 at, float height, Color stone) {
  // The height is a scale, not the total. At 200 the tiers are 90, 49.5, 27.2 and 15, together
  // about 182, and the spire adds 44, which puts the star near 226.
  const float w = height * 0.28f;
  float y = 0.0f;
  float tier = height * 0.45f;
  float width = w;
  for (int i = 0; i < 4; ++i) {
    p.push_back(Part(MeshFactory::Box({width, tier, width * 0.8f}),
                     at + Vector3(0, y + tier * 0.5f, 0),
                     Shade(stone, 1.0f - 0.04f * static_cast<float>(i))));
    if (i == 0)
      for (float side : {-1.0f, 1.0f})
        p.push_back(Part(MeshFactory::Box({width * 0.45f, tier * 0.55f, width * 0.6f}),
                         at + Vector3(side * width * 0.7f, tier * 0.275f, 0), Shade(stone, 0.95f)));
    y += tier;
    // Done after the tier is placed, so the values left after the loop are one step smaller still;
    // the spire and star take their size from that width.
    tier *= 0.55f;
    width *= 0.68f;
  }
  p.push_back(Part(MeshFactory::Cone(width * 0.6f, height * 0.22f, 8), at + Vector3(0, y, 0),
                   Color(0.85f, 0.70f, 0.30f)));
  p.push_back(Part(MeshFactory::Sphere(width * 0.35f, 6, 4), at + Vector3(0, y + height * 0.22f, 0),
                   Color(0.90f, 0.15f, 0.12f)));
}

// An onion dome on a drum.
void AddDome(std::vector<MeshPart>& p, Vector3 at, float r, Color dome) {
  // The pieces overlap so no seam shows. For r = 10 the drum goes from 0 to 14, the ball from 9 to
  // 29 and the point from 26 to 39, all above the given foot.
  p.push_back(Part(MeshFactory::Cylinder(r * 0.75f, r * 1.4f, 10), at + Vector3(0, r * 0.7f, 0),
                   Color(0.92f, 0.90f, 0.84f)));
  p.push_back(Part(MeshFactory::Sphere(r, 12, 8), at + Vector3(0, r * 1.9f, 0), dome));
  p.push_back(Part(MeshFactory::Cone(r * 0.35f, r * 1.3f, 8), at + Vector3(0, r * 2.6f, 0), dome));
}

}  // namespace

GameObject& BuildCapital(Scene& scene, bool night) {
  GameObject& capital = scene.CreateObject("Capital");
  const Vector3 c = WorldDesign::capitalCentre;
  capital.transform().localPosition = c;
  Dice dice(2027u);
  std::vector<MeshPart> blocks, landmarks, windows;
  auto onRiver = [&](float x, float z, float margin) {
    // Positions in this function are relative to the capital's centre, while the river is in world
    // coordinates, so the centre is added back.
    return DistanceToRiver(c.x + x, c.z + z) < WorldDesign::riverHalfWidth + margin;
  };
  const Color palette[] = {{0.78f, 0.74f, 0.66f}, {0.70f, 0.66f, 0.60f}, {0.84f, 0.80f, 0.72f},
                           {0.62f, 0.60f, 0.58f}, {0.74f, 0.62f, 0.52f}, {0.58f, 0.64f, 0.70f}};
  const Color glow(1.0f, 0.82f, 0.45f);
  // City blocks on a grid, taller towards the centre, none in the river.
  for (int i = -9; i <= 9; ++i)
    for (int j = -7; j <= 7; ++j) {
      if (dice.Below(5) == 0) continue;  // squares and parks
      // With a spacing of 70 and a shift of up to 10 either way, neighbouring centres stay at
      // least 50 apart. Blocks are at most 50 wide, so they can touch but not run into each other.
      const float x = i * 70.0f + dice.Range(-10.0f, 10.0f),
                  z = j * 70.0f + dice.Range(-10.0f, 10.0f);
      if (onRiver(x, z, 40.0f)) continue;
      const float r = std::sqrt(x * x + z * z);
      if (r < 170.0f) continue;  // the citadel's square
      // The added height fades with distance from the centre. At r = 380 it is about 25.8 times
      // 0.3 to 1.2, so blocks there are roughly 22 to 61 high.
      const float h =
          dice.Range(14.0f, 30.0f) + 70.0f * std::exp(-r / 380.0f) * dice.Range(0.3f, 1.2f);
      const Vector3 size(dice.Range(30.0f, 50.0f), h, dice.Range(30.0f, 50.0f));
      const Color col = palette[dice.Below(6)];
      blocks.push_back(Part(MeshFactory::Box(size), Vector3(x, h * 0.5f, z), col));
      if (night && dice.Below(3) != 0)
        for (float level = 6.0f; level < h - 3.0f; level += 7.0f)
          if (dice.Below(2) == 0)
            windows.push_back(
                Part(MeshFactory::Box({size.x * dice.Range(0.3f, 0.9f), 1.6f, size.z + 0.4f}),
                     Vector3(x, level, z), glow));
    }
  // Glass towers of the business quarter, across the river.
  for (int k = 0; k < 9; ++k) {
    const float x = 380.0f + dice.Range(-120.0f, 160.0f), z = -260.0f + dice.Range(-140.0f, 120.0f);
    if (onRiver(x, z, 30.0f)) continue;
    const float h = dice.Range(120.0f, 290.0f), w = dice.Range(24.0f, 40.0f);
    landmarks.push_back(
        Part(MeshFactory::Box({w, h, w}), Vector3(x, h * 0.5f, z), Color(0.42f, 0.55f, 0.66f)));
    landmarks.push_back(Part(MeshFactory::Box({w * 0.6f, 10.0f, w * 0.6f}), Vector3(x, h + 5.0f, z),
                             Color(0.50f, 0.52f, 0.55f)));
    if (night)
      for (float level = 8.0f; level < h; level += 12.0f)
        windows.push_back(Part(MeshFactory::Box({w + 0.4f, 2.0f, w + 0.4f}), Vector3(x, level, z),
                               Color(0.75f, 0.85f, 1.0f)));
  }
  // Seven tall spires around the centre.
  const Vector3 spires[] = {{-420, 0, 260}, {380, 0, 330}, {-520, 0, -320}, {260, 0, -520},
                            {-120, 0, 520}, {610, 0, 40},  {-640, 0, 40}};
  for (const Vector3& s : spires)
    if (!onRiver(s.x, s.z, 40.0f))
      AddSpireTower(landmarks, s, dice.Range(150.0f, 235.0f), palette[2]);
  // The citadel: red walls with towers, a white cathedral with gold domes, a bell tower.
  const Color brick(0.66f, 0.20f, 0.16f), roof(0.18f, 0.42f, 0.26f), gold(0.93f, 0.74f, 0.26f);
  const float wall = 130.0f;
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side % 2 == 0;
    const float o = side < 2 ? wall : -wall;
    landmarks.push_back(
        Part(MeshFactory::Box(alongX ? Vector3(2 * wall, 16, 6) : Vector3(6, 16, 2 * wall)),
             alongX ? Vector3(0, 8, o) : Vector3(o, 8, 0), brick));
  }
  for (float x : {-wall, 0.0f, wall})
    for (float z : {-wall, 0.0f, wall}) {
      if (x == 0.0f && z == 0.0f) continue;
      const float th = (x == 0.0f || z == 0.0f) ? 40.0f : 30.0f;
      landmarks.push_back(Part(MeshFactory::Box({12, th, 12}), Vector3(x, th * 0.5f, z), brick));
      landmarks.push_back(Part(MeshFactory::Cone(9.0f, th * 0.7f, 4), Vector3(x, th, z), roof,
                               Quaternion::Euler(0, 45, 0)));
    }
  landmarks.push_back(
      Part(MeshFactory::Box({60, 30, 44}), Vector3(-20, 15, -10), Color(0.93f, 0.91f, 0.86f)));
  AddDome(landmarks, Vector3(-20, 30, -10), 10.0f, gold);
  for (float dx : {-18.0f, 18.0f})
    for (float dz : {-13.0f, 13.0f})
      AddDome(landmarks, Vector3(-20 + dx, 30, -10 + dz), 6.0f, gold);
  landmarks.push_back(
      Part(MeshFactory::Cylinder(8.0f, 80.0f, 8), Vector3(50, 40, 30), Color(0.93f, 0.91f, 0.86f)));
  AddDome(landmarks, Vector3(50, 80, 30), 6.5f, gold);
  // A colourful cathedral by the square: domes of many colours.
  const Color domes[] = {
      {0.20f, 0.55f, 0.35f}, {0.85f, 0.25f, 0.20f}, {0.95f, 0.75f, 0.25f}, {0.25f, 0.40f, 0.75f}};
  landmarks.push_back(
      Part(MeshFactory::Box({30, 24, 30}), Vector3(-10, 12, 175), Color(0.72f, 0.30f, 0.22f)));
  AddDome(landmarks, Vector3(-10, 24, 175), 8.0f, domes[2]);
  for (int k = 0; k < 4; ++k) {
    const float a = static_cast<float>(k) * 1.5708f + 0.785f;
    AddDome(landmarks, Vector3(-10 + std::sin(a) * 15.0f, 22, 175 + std::cos(a) * 15.0f), 5.0f,
            domes[k]);
  }
  // The television tower, off to the north-west, with its red lamp.
  const Vector3 tv(-760, 0, -520);
  landmarks.push_back(Part(MeshFactory::Cone(22.0f, 110.0f, 10), tv, Color(0.85f, 0.85f, 0.82f)));
  landmarks.push_back(Part(MeshFactory::Cylinder(5.0f, 360.0f, 10), tv + Vector3(0, 180, 0),
                           Color(0.90f, 0.90f, 0.88f)));
  landmarks.push_back(Part(MeshFactory::Cylinder(14.0f, 16.0f, 12), tv + Vector3(0, 300, 0),
                           Color(0.55f, 0.57f, 0.62f)));
  landmarks.push_back(Part(MeshFactory::Cylinder(1.5f, 90.0f, 6), tv + Vector3(0, 405, 0),
                           Color(0.75f, 0.2f, 0.2f)));
  // Bridges where the river runs through the city.
  const Color stone(0.60f, 0.58f, 0.54f);
  for (float t : {0.25f, 0.55f, 0.8f}) {
    // Points along the river inside the city: between its 8th and 10th points.
    const Vector2 a = WorldDesign::river[7], b = WorldDesign::river[8], d = WorldDesign::river[9];
    const float u = t * 2.0f;
    const Vector2 p0 = u < 1.0f ? a : b, p1 = u < 1.0f ? b : d;
    const float f = u < 1.0f ? u : u - 1.0f;
    const Vector2 at(p0.x + (p1.x - p0.x) * f - c.x, p0.y + (p1.y - p0.y) * f - c.z);
    Vector2 flow(p1.x - p0.x, p1.y - p0.y);
    const float len = std::max(flow.magnitude(), 1e-3f);
    const Vector2 across(flow.y / len, -flow.x / len);
    std::vector<MeshPart> bridge;
    AddBridge(bridge, at, across, 2.0f * WorldDesign::riverHalfWidth + 80.0f, 22.0f, 4.0f, stone);
    for (MeshPart& part : bridge)
      landmarks.push_back(part);
  }
  auto& r = capital.AddComponent<MeshRenderer>();
  r.mesh = MeshFactory::Combine(blocks);
  r.castShadows = false;
  GameObject& marks =
      MeshChild(capital, "Landmarks", MeshFactory::Combine(landmarks), Vector3::zero());
  marks.GetComponent<MeshRenderer>()->castShadows = false;
  GameObject& lamp = MeshChild(capital, "TowerLamp", MeshFactory::Sphere(3.5f, 8, 6),
                               tv + Vector3(0, 452, 0), Color(1.0f, 0.15f, 0.1f));
  lamp.GetComponent<MeshRenderer>()->emissive = true;
  if (night && !windows.empty()) {
    GameObject& lit = MeshChild(capital, "Windows", MeshFactory::Combine(windows), Vector3::zero());
    lit.GetComponent<MeshRenderer>()->emissive = true;
    lit.GetComponent<MeshRenderer>()->castShadows = false;
  }
  return capital;
}

// [SECTION] post

GameObject& BuildObservationPost(Scene& scene, Vector3 foot, float height) {
  GameObject& post = scene.CreateObject("ObservationPost");
  post.transform().localPosition = foot;
  const Color concrete(0.58f, 0.57f, 0.53f), sand(0.60f, 0.53f, 0.38f), olive(0.30f, 0.34f, 0.22f),
      steel(0.35f, 0.37f, 0.38f);
  const float side = 7.0f;
  std::vector<MeshPart> p;
  // A tapering concrete tower with a wider platform on top.
  p.push_back(Part(MeshFactory::Box({5.0f, height - 0.6f, 5.0f}), {0, (height - 0.6f) * 0.5f, 0},
                   concrete));
  p.push_back(
      Part(MeshFactory::Box({side, 0.6f, side}), {0, height - 0.3f, 0}, Shade(concrete, 0.92f)));
  for (float x : {-2.6f, 2.6f})
    for (float z : {-2.6f, 2.6f})
      p.push_back(Part(MeshFactory::Box({0.6f, height, 0.6f}), {x, height * 0.5f, z},
                       Shade(concrete, 0.85f)));
  // The parapet: two rows of sandbags round the platform's edge, a gap behind for the ladder.
  auto bag = MeshFactory::Sphere(0.5f, 10, 6);
  for (int row = 0; row < 2; ++row) {
    const float y = height + 0.16f + row * 0.27f;
    const float shift = (row % 2) * 0.36f;
    for (int edge = 0; edge < 4; ++edge) {
      for (float t = -side * 0.5f + 0.4f + shift; t < side * 0.5f - 0.3f; t += 0.72f) {
        if (edge == 3 && std::fabs(t) < 1.0f) continue;  // the way down
        const float e = side * 0.5f - 0.3f;
        Vector3 at = edge == 0   ? Vector3(t, y, e)
                     : edge == 1 ? Vector3(e, y, -t)
                     : edge == 2 ? Vector3(-t, y, -e)
                                 : Vector3(-e, y, t);
        const Quaternion q = Quaternion::Euler(0.0f, edge % 2 == 0 ? 0.0f : 90.0f, 0.0f);
        const float shade =
            0.88f + 0.04f * static_cast<float>((row * 7 + static_cast<int>(t * 3.0f) + edge) % 4);
        p.push_back(Part(bag, at, Shade(sand, shade), q, {0.72f, 0.3f, 0.4f}));
      }
    }
  }
  // A ladder down the back.
  for (float x : {-0.45f, 0.45f})
    p.push_back(Part(MeshFactory::Box({0.08f, height, 0.08f}), {x, height * 0.5f, -2.6f}, steel));
  for (float y = 0.5f; y < height; y += 0.5f)
    p.push_back(Part(MeshFactory::Box({0.9f, 0.05f, 0.05f}), {0, y, -2.62f}, steel));
  // The mast beside the post: radio aerials and a flag.
  const Vector3 mast(-7.0f, 0.0f, -10.0f);  // behind the player: seen when turning round
  p.push_back(Part(MeshFactory::Cylinder(0.1f, 15.0f, 6), mast + Vector3(0, 7.5f, 0), steel));
  for (float y : {6.0f, 10.0f, 13.5f})
    p.push_back(Part(MeshFactory::Box({1.6f, 0.05f, 0.05f}), mast + Vector3(0, y, 0), steel));
  p.push_back(Part(MeshFactory::Box({1.5f, 0.9f, 0.03f}), mast + Vector3(0.8f, 14.4f, 0),
                   Color(0.75f, 0.12f, 0.10f)));
  // Sandbag walls and a camouflaged crate at the foot.
  for (float t = -5.0f; t <= 5.0f; t += 0.84f)
    for (int row = 0; row < 2; ++row)
      p.push_back(Part(bag, Vector3(t + 0.42f * row, 0.25f + 0.36f * row, 5.2f), Shade(sand, 0.9f),
                       Quaternion::identity(), {0.82f, 0.38f, 0.44f}));
  p.push_back(Part(MeshFactory::Box({1.6f, 0.9f, 1.0f}), {-4.0f, 0.45f, 1.0f}, olive));
  p.push_back(
      Part(MeshFactory::Box({1.2f, 0.7f, 0.8f}), {-4.2f, 1.25f, 1.1f}, Shade(olive, 0.85f)));
  auto& r = post.AddComponent<MeshRenderer>();
  r.mesh = MeshFactory::Combine(p);
  return post;
}

}  // namespace cg
