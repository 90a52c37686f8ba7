// HAWKSystemControl.cpp -- one launcher's operations, forwarded to its cart.
#include "weapons/HAWKSystemControl.h"

#include "names/SceneNames.h"
#include "weapons/HAWKNavigationControl.h"
#include "weapons/HAWKSpawnDestroymissilesInCheckpoints.h"

namespace cg {

// Passes one launcher's operations on to the navigation and the rails found on its cart. Each
// operation runs Init first, so none depends on an earlier call, and a missing component turns the
// operation into a no-op, false or zero.
void HAWKSystemControl::Init() {
  if (HAWKCartGO) return;
  HAWKCartGO = gameObject().FindChild(names::kCart);
  if (GameObject* cart = HAWKCartGO.get()) {
    hAWKNavigationControl = cart->GetComponent<HAWKNavigationControl>();
    spawnDestroymissilesInCheckpoints = cart->GetComponent<HAWKSpawnDestroymissilesInCheckpoints>();
  }
}

void HAWKSystemControl::UnlockLockSystem(bool state) {
  Init();
  if (GameObject* cart = HAWKCartGO.get(); cart && cart->activeSelf() != state)
    cart->SetActive(state);
}

void HAWKSystemControl::SetParamsToSystem(float rotationTime) {
  Init();
  if (rotationTime < 0.0f) return;
  // The time is that of a half turn: 6 seconds give 30 degrees per second.
  if (HAWKNavigationControl* nav = hAWKNavigationControl.get())
    nav->rotationSpeed = 180.0f / rotationTime;
}

void HAWKSystemControl::ActivateSystem() {
  Init();
  // This just raises a flag; isWorking turns true in the navigation's next Update, so
  // IsSystemWorking can still be false right after this call.
  if (HAWKNavigationControl* nav = hAWKNavigationControl.get()) nav->startWork = true;
}

bool HAWKSystemControl::IsSystemWorking() {
  Init();
  HAWKNavigationControl* nav = hAWKNavigationControl.get();
  return nav && nav->isWorking;
}

void HAWKSystemControl::ReloadeMissiles(float percentage) {
  Init();
  HAWKSpawnDestroymissilesInCheckpoints* rails = spawnDestroymissilesInCheckpoints.get();
  if (!rails || percentage < 0.0f) return;
  if (percentage > 1.0f) percentage = 1.0f;
  // Each band acts when fewer missiles are loaded than it grants, so progress does not lower the
  // count: at 0.6 one loaded missile becomes two, while two stay as they are. Filling starts from
  // the right because the navigation fires the right rail when two are empty.
  int loaded = rails->InLauncherMisslesLeft();
  if (percentage < 0.25f) return;
  if (percentage < 0.5f) {
    if (loaded == 0) rails->SpawnDestroyMissiles(false, false, true);
  } else if (percentage < 0.75f) {
    if (loaded <= 1) rails->SpawnDestroyMissiles(false, true, true);
  } else if (loaded <= 2) {
    rails->SpawnDestroyMissiles(true, true, true);
  }
}

int HAWKSystemControl::InSystemMissilesLeft() {
  Init();
  HAWKSpawnDestroymissilesInCheckpoints* rails = spawnDestroymissilesInCheckpoints.get();
  return rails ? rails->InLauncherMisslesLeft() : 0;
}

CG_REFLECT(HAWKSystemControl, CG_FIELD(HAWKCartGO), CG_FIELD(hAWKNavigationControl),
           CG_FIELD(spawnDestroymissilesInCheckpoints), CG_OP(UnlockLockSystem),
           CG_OP(SetParamsToSystem), CG_OP(ActivateSystem), CG_OP(IsSystemWorking),
           CG_OP(ReloadeMissiles), CG_OP(InSystemMissilesLeft))

}  // namespace cg
