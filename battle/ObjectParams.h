// ObjectParams.h -- on the root of an aircraft container: finds its parts, sizes the targeting
// sphere and starts the flight.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class AirCraftSpawnControl;
class TrajectoryCreator;

class ObjectParams : public Behaviour {
  CG_COMPONENT(ObjectParams)
 public:
  bool LaunchAirCraft = false;
  std::string ObjectWithSphereName;  // the aircraft object, a direct child of the container
  float SphereInerpretationSize = 15.0f;
  bool ShowSphere = false;
  bool ParamsUpdate = false;
  Ref<GameObject> aircraftObject;
  Ref<GameObject> sphereObject;
  Ref<AirCraftSpawnControl> airCraftSpawnControl;
  Ref<TrajectoryCreator> trajectoryCreator;

  // Finds the parts; does nothing once the aircraft object is known.
  void Init();
  void EnableMissileTracker(bool state, bool aimToFrameAllTargets);
  void StartPlaySecuency();

  void Update() override;

 private:
  void ApplySphereScale();
};

}  // namespace cg
