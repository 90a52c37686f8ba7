// BatteryFixture.h -- the weapon test scene with the batteries' scene objects: "Missiles" with
// the battery missile templates, "TurretsSystem" with one HAWK and one S-300 launcher laid out
// as the battle scene lays them out, the radar and the target-frame overlay. The wall clock is
// simulated and advances with every step.
#pragma once

#include "platform/core/Clock.h"
#include "tests/weapons/WeaponsFixture.h"

namespace cg {
class HAWKAllSystemsControl;
class HAWKNavigationControl;
class HAWKHorVertRotControl;
class HAWKSpawnDestroymissilesInCheckpoints;
class S300AllSystemsControl;
class S300NavigationControl;
class S300SpawnDestroymissilesInCheckpoints;
class RadarAllSystemsControl;
class RadarNavigationControl;
class SelectAndLaunchAircraft;
class SetTargetFrame;
class Camera;
}  // namespace cg

namespace cg_test {

struct BatteryFixture : WeaponsFixture {
  SimulatedClock clock;
  GameObject* missiles = nullptr;
  GameObject* missilesInProgress = nullptr;
  GameObject* turrets = nullptr;
  HAWKAllSystemsControl* hawk = nullptr;
  HAWKNavigationControl* hawkNav = nullptr;
  HAWKHorVertRotControl* hawkHead = nullptr;
  HAWKSpawnDestroymissilesInCheckpoints* hawkRails = nullptr;
  S300AllSystemsControl* s300 = nullptr;
  S300NavigationControl* s300Nav = nullptr;
  S300SpawnDestroymissilesInCheckpoints* s300Slots = nullptr;
  RadarAllSystemsControl* radar = nullptr;
  RadarNavigationControl* radarNav = nullptr;
  SelectAndLaunchAircraft* aircraftLauncher = nullptr;
  Camera* camera = nullptr;
  GameObject* frames = nullptr;  // "ScreenArea/MainScreenParts/TargetFrames"

  BatteryFixture();
  ~BatteryFixture();
  // A helicopter ("MI-8") or aeroplane ("MIG-31") as the aircraft launcher leaves it: in a
  // container with ObjectParams under "InProgress", in the target list.
  TrajectoryCreator& AddAircraft(const std::string& name, Vector3 position,
                                 Vector3 velocity = Vector3::zero());
  void Step(int frames = 1);
  void StepSeconds(double seconds);
  // Missiles in flight (under the launcher's "InProgress"), of one template's class.
  template <class M>
  std::vector<M*> Flying() const {
    std::vector<M*> out;
    for (const auto& child : missilesInProgress->children())
      if (auto* m = child->GetComponent<M>()) out.push_back(m);
    return out;
  }
};

}  // namespace cg_test
