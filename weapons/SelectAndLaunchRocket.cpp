// SelectAndLaunchRocket.cpp -- copy a template and fire it, or load, fire and unload rail slots.
#include "weapons/SelectAndLaunchRocket.h"

#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace cg {
namespace {

// The missile contract is set on the first behaviour of the missile's object.
Behaviour* MissileBehaviour(GameObject& missile) {
  return missile.GetComponent<Behaviour>();
}

std::string SlotName(const std::string& objectName, int ID) {
  // Name and number make the slot's key: "Rocket" and 2 give "Rocket_2". Loading, firing and
  // unloading build it here, so they must be given the same pair to mean the same missile.
  return objectName + "_" + std::to_string(ID);
}

}  // namespace

GameObject* SelectAndLaunchRocket::InProgress() {
  // The result is kept once found; while the child is missing, each call searches again.
  if (!inProgressObject) inProgressObject = gameObject().FindChild(names::kInProgress);
  return inProgressObject.get();
}

// Fires a copy of a template kept under this object. The template itself is not changed, so it can
// serve any number of shots.
void SelectAndLaunchRocket::SelectAndLaunchMissileByName(std::string objectName,
                                                         Ref<GameObject> FrontSightTarget,
                                                         Ref<GameObject> lunchPoint) {
  GameObject* original = gameObject().FindChild(objectName);
  if (!original) {
    Log::Warning("Target object not found: " + objectName);
    return;
  }
  GameObject& copy = scene().Instantiate(*original);
  GameObject* inProgress = InProgress();
  if (!inProgress) {
    Log::Warning("InProgress object not found.");
    // The copy is already in the scene at this point, so it is destroyed rather than left behind
    // without a parent or a target.
    scene().Destroy(&copy);
    return;
  }
  copy.SetParent(inProgress, true);
  if (Behaviour* missile = MissileBehaviour(copy)) {
    missile->SetField(kFrontSightTarget, FrontSightTarget);
    missile->SetField(kLunchPoint, lunchPoint);
    // The launch flag comes last, when target and launch point are already in place for the
    // missile to use.
    missile->SetField(kLaunchRocket, true);
  }
}

// Fires a missile that is already loaded, so nothing is copied. The launch point is not set here
// because SelectAndSpawnMissileByName gave it one at loading.
void SelectAndLaunchRocket::SelectAndLaunchMissileByNameFromExtraPlace(
    Ref<GameObject> missileHandler, std::string objectName, int ID,
    Ref<GameObject> FrontSightTarget) {
  std::string name = SlotName(objectName, ID);
  GameObject* missile = missileHandler ? missileHandler->FindChild(name) : nullptr;
  if (!missile) {
    Log::Warning("Target object not found: " + name);
    return;
  }
  GameObject* inProgress = InProgress();
  if (!inProgress) {
    Log::Warning("InProgress object not found.");
    return;
  }
  // Moving the missile out of its handler frees the slot: a later search there for the same name
  // no longer meets the one in flight.
  missile->SetParent(inProgress, true);
  if (Behaviour* b = MissileBehaviour(*missile)) {
    b->SetField(kFrontSightTarget, FrontSightTarget);
    b->SetField(kLaunchRocket, true);
  }
}

// Loads a slot: copies the template, names the copy after the slot and puts it under MissileParent
// without launching it.
void SelectAndLaunchRocket::SelectAndSpawnMissileByName(std::string objectName, int ID,
                                                        Ref<GameObject> MissileParent,
                                                        Ref<GameObject> lunchPoint) {
  GameObject* original = gameObject().FindChild(objectName);
  if (!original) {
    Log::Warning("Target object not found: " + objectName);
    return;
  }
  GameObject& copy = scene().Instantiate(*original);
  // The new name is what lets the firing and unloading methods find this copy again.
  copy.SetName(SlotName(objectName, ID));
  if (!MissileParent) {
    Log::Warning("MissileParent object not found.");
    scene().Destroy(&copy);
    return;
  }
  copy.SetParent(MissileParent.get(), true);
  if (Behaviour* b = MissileBehaviour(copy)) {
    b->SetField(kLunchPoint, lunchPoint);
    // Called by name after the launch point is set, so SpawnRocket can rely on it.
    b->Invoke(kSpawnRocket, 0.0f);
  }
}

// Unloads a slot by destroying its missile. A slot that is empty or already fired only logs a
// warning.
void SelectAndLaunchRocket::SelectAndDestroyMissileByName(std::string objectName, int ID,
                                                          Ref<GameObject> MissileParent) {
  if (!MissileParent) {
    Log::Warning("MissileParent object empty.");
    return;
  }
  std::string name = SlotName(objectName, ID);
  GameObject* missile = MissileParent->FindChild(name);
  if (!missile) {
    Log::Warning("Target object not found: " + name);
    return;
  }
  scene().Destroy(missile);
}

CG_REFLECT(SelectAndLaunchRocket, CG_FIELD(inProgressObject), CG_OP(SelectAndLaunchMissileByName),
           CG_OP(SelectAndLaunchMissileByNameFromExtraPlace), CG_OP(SelectAndSpawnMissileByName),
           CG_OP(SelectAndDestroyMissileByName))

}  // namespace cg
