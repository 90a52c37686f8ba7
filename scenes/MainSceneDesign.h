// MainSceneDesign.h -- designer values of the battle scene: the world layout and one record per
// aircraft template.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace cg {

enum class AircraftKind { Mi8, Ka52, Mig31, Il76, Tu160 };

struct AircraftDesign {
  AircraftKind kind = AircraftKind::Mi8;
  const char* container = "";  // template name, e.g. "Mi-8_Conteiner"
  const char* aircraft = "";   // aircraft object name; holds the type code ("MI-8")
  const char* typeClass = "";  // the type behaviour's class, e.g. "MI8Control"
  const char* parts = "";      // its parts object, e.g. "Mi-8_Parts"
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
  static constexpr int terrainSamples = 129;
  static constexpr float cameraFarClip = 9000.0f;
};

// Ground height of the designed terrain at (x, z): a flat plain around the player and the
// capital rising to low hills far out, so nothing blocks the sky the aircraft cross.
float DesignedTerrainHeight(float x, float z);

}  // namespace cg
