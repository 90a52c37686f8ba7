// ObjectParams.cpp -- container set-up and the start of its flight.
#include "battle/ObjectParams.h"

#include "battle/AirCraftSpawnControl.h"
#include "battle/TrajectoryCreator.h"
#include "names/SceneNames.h"

namespace cg {

// Init finds the container's parts, and both public entry points call it first, so a fresh copy
// can be launched without waiting for an Update. Update serves two request flags, ParamsUpdate and
// LaunchAirCraft, and clears each once handled.
CG_REFLECT(ObjectParams, CG_FIELD(LaunchAirCraft), CG_FIELD(ObjectWithSphereName),
           CG_FIELD(SphereInerpretationSize), CG_FIELD(ShowSphere), CG_FIELD(ParamsUpdate),
           CG_FIELD(aircraftObject), CG_FIELD(sphereObject), CG_FIELD(airCraftSpawnControl),
           CG_FIELD(trajectoryCreator), CG_OP(Init), CG_OP(EnableMissileTracker),
           CG_OP(StartPlaySecuency))

void ObjectParams::ApplySphereScale() {
  if (sphereObject)
    sphereObject->transform().localScale =
        Vector3(SphereInerpretationSize, SphereInerpretationSize, SphereInerpretationSize);
}

void ObjectParams::Init() {
  // aircraftObject marks the search as done. If the named child is missing it stays empty and the
  // next call searches again; a missing sphere or checkpoint object is not looked for again.
  if (aircraftObject) return;
  aircraftObject = gameObject().FindChild(ObjectWithSphereName);
  if (!aircraftObject) return;
  trajectoryCreator = aircraftObject->GetComponent<TrajectoryCreator>();
  if (GameObject* checkPoints = gameObject().FindChild(names::kCheckPoints))
    airCraftSpawnControl = checkPoints->GetComponent<AirCraftSpawnControl>();
  sphereObject = aircraftObject->FindChild(names::kSphere);
  ApplySphereScale();
  if (sphereObject) sphereObject->SetActive(ShowSphere);
}

void ObjectParams::EnableMissileTracker(bool state, bool aimToFrameAllTargets) {
  Init();
  if (!trajectoryCreator) return;
  trajectoryCreator->canShowTargetingFrame = state;
  trajectoryCreator->showeTrgetInFrame = aimToFrameAllTargets;
}

void ObjectParams::StartPlaySecuency() {
  Init();
  if (airCraftSpawnControl) {
    // The spawn control gets its trajectory creator before the two calls that set speed and
    // position, and PlaySecuency goes up after the move.
    airCraftSpawnControl->trajectoryCreator = trajectoryCreator;
    airCraftSpawnControl->SetDifferentSpeed();
    airCraftSpawnControl->MoveToRandomPosition();
  }
  if (trajectoryCreator) trajectoryCreator->PlaySecuency = true;
}

void ObjectParams::Update() {
  if (ParamsUpdate) {
    // Before Init has run there is no sphere to resize; Init applies the current size itself.
    if (sphereObject) {
      sphereObject->SetActive(true);
      ApplySphereScale();
      sphereObject->SetActive(ShowSphere);
    }
    ParamsUpdate = false;
  }
  if (LaunchAirCraft) {
    StartPlaySecuency();
    LaunchAirCraft = false;
  }
}

}  // namespace cg
