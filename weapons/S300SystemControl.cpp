// S300SystemControl.cpp -- one launcher's operations, forwarded to "S300_Redy".
#include "weapons/S300SystemControl.h"

#include <algorithm>
#include <cstdint>

#include "names/SceneNames.h"
#include "platform/core/Random.h"
#include "weapons/S300NavigationControl.h"
#include "weapons/S300SpawnDestroymissilesInCheckpoints.h"

namespace cg {

// Forwards the battery's orders to the navigation and slot components on one child object. Each
// operation runs Init first, so none depends on an earlier call, and a missing component turns the
// order into a no-op or the answer into false or 0.
void S300SystemControl::Init() {
  // A found child ends the search for good; a missing one is looked for again on each call.
  if (TurretGO) return;
  TurretGO = gameObject().FindChild(names::kS300_Redy);
  if (GameObject* turret = TurretGO.get()) {
    navigationControl = turret->GetComponent<S300NavigationControl>();
    spawnDestroymissilesInCheckpoints =
        turret->GetComponent<S300SpawnDestroymissilesInCheckpoints>();
  }
}

void S300SystemControl::UnlockLockSystem(bool state) {
  Init();
  if (GameObject* turret = TurretGO.get(); turret && turret->activeSelf() != state)
    turret->SetActive(state);
}

void S300SystemControl::SetParamsToSystem(float aimingTime) {
  Init();
  S300NavigationControl* nav = navigationControl.get();
  if (!nav) return;
  // Taking off 1000 centres the draw on zero. For 3 seconds and a draw of 1500 the spread is 500
  // and the aiming time 3500 ms.
  float spread = static_cast<float>(Random::Range(0, 2001) - 1000);
  float ms = aimingTime * 1000.0f + spread;
  // A short time with a low draw can go below zero: 0.5 seconds and a draw of 0 give -500, which
  // is raised to 10.
  nav->aimingTime = std::max<std::int64_t>(10, static_cast<std::int64_t>(ms));
}

void S300SystemControl::ActivateSystem() {
  Init();
  // Only leaves a request. The navigation control takes it up in its own Update, so
  // IsSystemWorking can still be false right after this call.
  if (S300NavigationControl* nav = navigationControl.get()) nav->startWork = true;
}

bool S300SystemControl::IsSystemWorking() {
  Init();
  S300NavigationControl* nav = navigationControl.get();
  return nav && nav->isWorking;
}

int S300SystemControl::InSystemMissilesLeft() {
  Init();
  S300SpawnDestroymissilesInCheckpoints* slots = spawnDestroymissilesInCheckpoints.get();
  return slots ? slots->InLauncherMisslesLeft() : 0;
}

CG_REFLECT(S300SystemControl, CG_FIELD(TurretGO), CG_FIELD(navigationControl),
           CG_FIELD(spawnDestroymissilesInCheckpoints), CG_OP(UnlockLockSystem),
           CG_OP(SetParamsToSystem), CG_OP(ActivateSystem), CG_OP(IsSystemWorking),
           CG_OP(InSystemMissilesLeft))

}  // namespace cg
