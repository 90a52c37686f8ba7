// SelectAndLaunchAircraft.cpp -- template copy, hand-over to "InProgress", start of the flight.
#include "battle/SelectAndLaunchAircraft.h"

#include "battle/BattleStats.h"
#include "battle/CurrentAirCruftsState.h"
#include "battle/ObjectParams.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace cg {

CG_REFLECT(SelectAndLaunchAircraft, CG_FIELD(canTrackMissiles), CG_FIELD(aimToFrameAllTargets),
           CG_OP(CopyAndMoveObjectByName))

void SelectAndLaunchAircraft::CopyAndMoveObjectByName(std::string objectName) {
  GameObject* original = gameObject().FindChild(objectName);
  // FindChild reads "a/b" as a path; a template is only ever a direct child.
  if (original && original->parent() != &gameObject()) original = nullptr;
  if (!original) {
    Log::Warning("Target object not found: " + objectName);
    return;
  }
  GameObject& copy = scene().Instantiate(*original);
  GameObject* inProgress = gameObject().FindChild(names::kInProgress);
  if (!inProgress) {
    Log::Warning("InProgress object not found.");
    scene().Destroy(&copy);
    return;
  }
  copy.SetParent(inProgress, true);
  // Templates are stored switched off so they neither fly, draw nor sound; the copy lives.
  if (!copy.activeSelf()) copy.SetActive(true);
  if (auto* list = inProgress->GetComponent<CurrentAirCruftsState>()) ++list->changeCount;

  if (auto* params = copy.GetComponent<ObjectParams>()) {
    params->EnableMissileTracker(canTrackMissiles, aimToFrameAllTargets);
    params->StartPlaySecuency();
    BattleStats::Instance().Increment(
        BattleStats::AircraftCounter(params->ObjectWithSphereName, "launched"));
  } else {
    BattleStats::Instance().Increment(BattleStats::AircraftCounter(objectName, "launched"));
  }
}

}  // namespace cg
