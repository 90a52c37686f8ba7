// MainSceneDesign.cpp -- why each aircraft flies where and how it does.
//
// The player stands at the origin facing +Z; the capital lies 1.6 km behind, so every path runs
// from an entry plane in front, weaves across the player's sky and passes over the capital before
// it leaves (an escape). The sight only takes targets above 100 and within its range (1.1 km for a
// new player: the store hands the saved range level 0 to the battle controller at the first frame),
// so each route comes within that range above 100.
//
// Pacing: a new player closes the briefing and looks ahead; the first aircraft must come within
// the sight's range 20 to 30 s later, so he is not waiting on specks, yet has a few seconds to
// find them. Each type enters at (time to range) x (first-leg speed) + 1.1 km: Mi-8 2.5 km at 60
// (about 25 s for the nearest of the first nine), Ka-52 2.7 km at 65, MiG-31 5.6 km at 200, Il-76
// 3.8 km at 90, Tu-160 5.1 km at 150, each 20-30 s. The weave in front (CH_1 to CH_3) keeps
// every aircraft 40-60 s inside the range before it turns over the capital, so the sky in view
// is never empty. Entry planes are narrower than the range is wide, so most paths cross the view.
//
// Hit points count missile hits of 100. No type may be left with exactly 200 after a hit: the
// type behaviours read 200 as undamaged and would wipe the smoke off a hit Il-76 or Tu-160. So
// the heavies take 250 and 350 (3 and 4 hits, as before), never passing through 200.
//
// clang-format off
// | type   | HP  | price | penalty | money   | sphere | height   | entry km | legs u/s | why                   |
// |--------|-----|-------|---------|---------|--------|----------|----------|----------|-----------------------|
// | Mi-8   | 100 | 1     | 1       | 10 000  | 30     | 150-220  | 2.5      | 52-65    | big, low, slow, 1 hit:|
// |        |     |       |         |         |        |          |          |          | the easy first levels |
// | Ka-52  | 200 | 2     | 1       | 25 000  | 20     | 130-180  | 2.7      | 58-68    | small, low, 2 hits,   |
// |        |     |       |         |         |        |          |          |          | a sharper weave       |
// | MiG-31 | 200 | 3     | 2       | 40 000  | 16     | 650-900  | 5.6      | 180-220  | fast, high: a short   |
// |        |     |       |         |         |        |          |          |          | lock window           |
// | Il-76  | 250 | 4     | 2       | 60 000  | 45     | 420-550  | 3.8      | 80-95    | large, steady, 3 hits |
// | Tu-160 | 350 | 6     | 3       | 100 000 | 50     | 800-1000 | 5.1      | 140-160  | large, high, fast,    |
// |        |     |       |         |         |        |          |          |          | 4 hits: the prize     |
// clang-format on
//
// Helicopters pitch their nose visibly with speed (up to 12-14 degrees at their cruise); jets
// barely do (3 degrees at 400 u/s) and turn lazily, the heavies slowest of all.
#include "scenes/MainSceneDesign.h"

#include <algorithm>
#include <cmath>

namespace cg {

const std::array<AircraftDesign, 5>& AircraftDesigns() {
  static const std::array<AircraftDesign, 5> designs = [] {
    std::array<AircraftDesign, 5> d;
    static_assert(d.size() == kAircraftTypes.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
      const AircraftType& type = kAircraftTypes[i];
      d[i].kind = type.kind;
      d[i].container = type.container.data();
      d[i].aircraft = type.code.data();
      d[i].typeClass = type.typeClass.data();
      d[i].parts = type.parts.data();
    }

    AircraftDesign& mi8 = d[0];
    mi8.hp = 100;
    mi8.lvlPrice = 1;
    mi8.lvlPenalty = 1;
    mi8.money = 10000;
    mi8.sphere = 30;
    mi8.minX = -900, mi8.maxX = 900, mi8.minY = 150, mi8.maxY = 220;
    mi8.entryZ = 2500, mi8.secondZ = 1900;
    mi8.firstLegSpeed = 60, mi8.firstLegSpeedDelta = 5;
    mi8.route = {
        {-350, 190, 1200}, {300, 170, 300}, {-200, 180, -500}, {0, 200, -1600}, {0, 240, -4200}};
    mi8.legSpeeds = {58, 55, 52, 58, 65};
    mi8.maxNoseVerticalTiltAngle = 14;
    mi8.maxHeliSpeed = 70;
    mi8.tiltSpeed = 1.0f;
    mi8.modelScale = 1.5f;
    mi8.engineVolume = 0.35f;
    mi8.enginePitch = 1.0f;

    AircraftDesign& ka52 = d[1];
    ka52.hp = 200;
    ka52.lvlPrice = 2;
    ka52.lvlPenalty = 1;
    ka52.money = 25000;
    ka52.sphere = 20;
    ka52.minX = -1000, ka52.maxX = 1000, ka52.minY = 130, ka52.maxY = 180;
    ka52.entryZ = 2700, ka52.secondZ = 2000;
    ka52.firstLegSpeed = 65, ka52.firstLegSpeedDelta = 5;
    ka52.route = {{500, 160, 1400},   {-450, 140, 600}, {400, 150, -200},
                  {-250, 170, -1000}, {0, 180, -1700},  {0, 220, -4400}};
    ka52.legSpeeds = {62, 60, 58, 60, 62, 68};
    ka52.maxNoseVerticalTiltAngle = 12;
    ka52.maxHeliSpeed = 75;
    ka52.tiltSpeed = 1.4f;
    ka52.modelScale = 1.5f;
    ka52.engineVolume = 0.35f;
    ka52.enginePitch = 1.15f;

    AircraftDesign& mig = d[2];
    mig.hp = 200;
    mig.lvlPrice = 3;
    mig.lvlPenalty = 2;
    mig.money = 40000;
    mig.sphere = 16;
    mig.minX = -1500, mig.maxX = 1500, mig.minY = 700, mig.maxY = 900;
    mig.entryZ = 5600, mig.secondZ = 3600;
    mig.firstLegSpeed = 200, mig.firstLegSpeedDelta = 20;
    mig.route = {{-600, 750, 1500}, {500, 680, -200}, {0, 700, -1600}, {0, 900, -6000}};
    mig.legSpeeds = {200, 190, 180, 220};
    mig.maxNoseVerticalTiltAngle = 3;
    mig.maxHeliSpeed = 400;
    mig.tiltSpeed = 1.2f;
    mig.modelScale = 2.0f;
    mig.engineVolume = 0.45f;
    mig.enginePitch = 1.2f;

    AircraftDesign& il76 = d[3];
    il76.hp = 250;
    il76.lvlPrice = 4;
    il76.lvlPenalty = 2;
    il76.money = 60000;
    il76.sphere = 45;
    il76.minX = -1200, il76.maxX = 1200, il76.minY = 420, il76.maxY = 550;
    il76.entryZ = 3800, il76.secondZ = 2800;
    il76.firstLegSpeed = 90, il76.firstLegSpeedDelta = 5;
    il76.route = {{300, 480, 1800}, {-200, 450, 200}, {0, 460, -1600}, {0, 600, -5500}};
    il76.legSpeeds = {90, 85, 80, 95};
    il76.maxNoseVerticalTiltAngle = 3;
    il76.maxHeliSpeed = 400;
    il76.tiltSpeed = 0.5f;
    il76.modelScale = 1.5f;
    il76.engineVolume = 0.45f;
    il76.enginePitch = 0.8f;

    AircraftDesign& tu160 = d[4];
    tu160.hp = 350;
    tu160.lvlPrice = 6;
    tu160.lvlPenalty = 3;
    tu160.money = 100000;
    tu160.sphere = 50;
    tu160.minX = -1400, tu160.maxX = 1400, tu160.minY = 800, tu160.maxY = 1000;
    tu160.entryZ = 5100, tu160.secondZ = 3600;
    tu160.firstLegSpeed = 150, tu160.firstLegSpeedDelta = 10;
    tu160.route = {{-400, 850, 1600}, {350, 800, -100}, {0, 820, -1600}, {0, 1000, -6500}};
    tu160.legSpeeds = {150, 145, 140, 160};
    tu160.maxNoseVerticalTiltAngle = 3;
    tu160.maxHeliSpeed = 400;
    tu160.tiltSpeed = 0.6f;
    tu160.modelScale = 1.5f;
    tu160.engineVolume = 0.5f;
    tu160.enginePitch = 0.9f;
    return d;
  }();
  return designs;
}

template <std::size_t N>
float DistanceToLine(const std::array<Vector2, N>& line, float x, float z) {
  float best = 1e30f;
  for (std::size_t i = 0; i + 1 < N; ++i) {
    const Vector2 a = line[i], b = line[i + 1];
    const float dx = b.x - a.x, dz = b.y - a.y;
    const float len2 = dx * dx + dz * dz;
    float t = len2 > 0.0f ? ((x - a.x) * dx + (z - a.y) * dz) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float px = a.x + t * dx - x, pz = a.y + t * dz - z;
    best = std::min(best, px * px + pz * pz);
  }
  return std::sqrt(best);
}

template float DistanceToLine(const std::array<Vector2, 12>&, float, float);
template float DistanceToLine(const std::array<Vector2, 7>&, float, float);
template float DistanceToLine(const std::array<Vector2, 6>&, float, float);

float DistanceToRiver(float x, float z) {
  return DistanceToLine(WorldDesign::river, x, z);
}

namespace {

float Smooth(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float DesignedTerrainHeight(float x, float z) {
  const float r = std::sqrt(x * x + z * z);
  const Vector3 c = WorldDesign::capitalCentre;
  const float rc = std::sqrt((x - c.x) * (x - c.x) + (z - c.z) * (z - c.z));
  // A rolling plain: a few metres of swell near the post, a little more further out.
  const float swell =
      (2.5f + 4.0f * Smooth(300.0f, 2000.0f, r)) *
      (std::sin(x * 0.0042f + 1.3f) * std::cos(z * 0.0037f) + 0.5f * std::sin((x - z) * 0.0071f));
  // Hills: ridges of up to 70 m from 1.5 km, 220 m at the far edge; lower in front (+z)
  // until 6 km, so a low aircraft's approach stays above the skyline.
  const float ridge = 0.5f + 0.5f * std::sin(x * 0.00105f + 0.7f) * std::cos(z * 0.00085f - 0.4f);
  const float knolls = 0.5f + 0.5f * std::sin((x + 2.0f * z) * 0.0019f) * std::sin(x * 0.0027f);
  float amplitude = 70.0f * Smooth(1500.0f, 4500.0f, r) + 150.0f * Smooth(4500.0f, 8000.0f, r);
  const float front = r > 1.0f ? std::max(0.0f, z / r) : 0.0f;
  amplitude *= 1.0f - 0.65f * front * (1.0f - Smooth(4000.0f, 6500.0f, r));
  float h = swell + amplitude * (0.65f * ridge * ridge + 0.35f * knolls);
  // The capital stands on level ground.
  h *= Smooth(900.0f, 1600.0f, rc);
  // The river's valley: the bed under the water, the banks easing up to the plain.
  const float d = DistanceToRiver(x, z);
  const float bank = 1.0f - Smooth(WorldDesign::riverHalfWidth,
                                   WorldDesign::riverHalfWidth + WorldDesign::riverBankWidth, d);
  h = h + (WorldDesign::riverBedHeight - h) * bank;
  return h;
}

}  // namespace cg
