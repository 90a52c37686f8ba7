// MainSceneDesign.h -- designer values of the battle scene: the world layout and one record per
// aircraft template.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "battle/AircraftTypes.h"
#include "platform/core/Math.h"

namespace cg {

struct AircraftDesign {
  // The type's names, from the aircraft table.
  AircraftKind kind = AircraftKind::Mi8;
  const char* container = "";  // template name
  const char* aircraft = "";   // aircraft object name: the type code
  const char* typeClass = "";  // the type behaviour's class
  const char* parts = "";      // its parts object
  float hp = 100.0f;           // missile hits of 100 each
  int lvlPrice = 1;            // level score per kill
  int lvlPenalty = 1;          // level score lost per escape
  float money = 10000.0f;      // dollars per kill
  float sphere = 15.0f;        // targeting sphere (apparent size for the sight)
  // Entry plane: CH_0 at entryZ, CH_0 (1) at secondZ, both at a random x, y in these bounds.
  float minX = -10.0f, maxX = 10.0f, minY = -5.0f, maxY = 5.0f;
  float entryZ = 0.0f, secondZ = 0.0f;
  int firstLegSpeed = 50, firstLegSpeedDelta = 20;
  // The fixed checkpoints after the entry leg, and the speed of each leg onto them.
  std::vector<Vector3> route;
  std::vector<float> legSpeeds;  // legSpeeds[k]: the leg onto route[k]
  float maxNoseVerticalTiltAngle = 30.0f;
  float maxHeliSpeed = 70.0f;
  float tiltSpeed = 2.0f;
  float modelScale = 1.0f;    // the model is built at real size times this
  float engineVolume = 0.2f;  // several engines sound at once; keep each quiet
  float enginePitch = 1.0f;   // the heavies lower, the fighter higher
};

const std::array<AircraftDesign, 5>& AircraftDesigns();

// The world around the player.
struct WorldDesign {
  static constexpr Vector3 playerPosition{0.0f, 0.0f, 0.0f};  // y is put on the ground
  static constexpr float playerEyeHeight = 1.8f;
  // The player stands on a concrete observation post: from the ground a flat shot's ejection
  // sink put nearly half of all missiles into the earth before the motor lit.
  static constexpr float playerPostHeight = 8.0f;
  static constexpr Vector3 capitalCentre{0.0f, 0.0f, -1600.0f};
  static constexpr float terrainSize = 16000.0f;  // square, centred on the player
  static constexpr int terrainSamples = 193;      // 83 m apart: the river keeps its banks
  static constexpr float cameraFarClip = 9000.0f;
  // The point the enemy-side label names: over the horizon ahead, where the entry planes of
  // every type lie (2.5 to 5.6 km out, 150 to 1000 high).
  static constexpr Vector3 enemySide{0.0f, 300.0f, 4500.0f};

  // The river's centre line (x, z), in flow order: it bends in front of the post, swings round
  // behind it and runs through the capital, whose bridges cross it.
  static constexpr std::array<Vector2, 12> river = {{{-8200, 2600},
                                                     {-5000, 1900},
                                                     {-2600, 1100},
                                                     {-1200, 560},
                                                     {-200, 420},
                                                     {900, 250},
                                                     {1500, -350},
                                                     {950, -1150},
                                                     {150, -1600},
                                                     {-900, -2250},
                                                     {-3000, -3150},
                                                     {-8200, -4300}}};
  static constexpr float riverHalfWidth = 45.0f;
  static constexpr float riverBankWidth = 110.0f;  // the valley's slope beyond the water
  static constexpr float riverBedHeight = -6.0f;
  static constexpr float riverWaterHeight = -1.6f;

  // Roads (x, z): the highway across the front, and the road from the post to the capital.
  static constexpr std::array<Vector2, 7> frontRoad = {
      {{-8200, 1100}, {-4000, 950}, {-1800, 820}, {0, 760}, {1800, 700}, {4000, 820}, {8200, 900}}};
  static constexpr std::array<Vector2, 6> capitalRoad = {
      {{30, -20}, {60, -300}, {140, -700}, {100, -1050}, {40, -1300}, {0, -1500}}};
  static constexpr float roadHalfWidth = 6.0f;
};

// Horizontal distance from (x, z) to the polyline.
template <std::size_t N>
float DistanceToLine(const std::array<Vector2, N>& line, float x, float z);
float DistanceToRiver(float x, float z);

// Ground height of the designed terrain at (x, z): a gently rolling plain around the post and
// the capital, the river's valley, and hills rising with distance (lowest in front, where the
// aircraft come from, so they never hide behind a ridge).
float DesignedTerrainHeight(float x, float z);

}  // namespace cg
