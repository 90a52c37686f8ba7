// HAWKSpawnDestroymissilesInCheckpoints.cpp -- loading, unloading and firing the rails.
#include "weapons/HAWKSpawnDestroymissilesInCheckpoints.h"

#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "weapons/SelectAndLaunchRocket.h"

namespace cg {

namespace {
// Keeps three rail flags in step with the missiles it asks SelectAndLaunchRocket to spawn, destroy
// or launch. SpawnDestroyMissiles takes the wanted state of the whole launcher and changes the
// rails that differ from it; LunchMissile fires the rails asked for and clears their flags. The
// counts come straight from those flags, and the navigation uses them to choose the next rail.
// Slot ids 0, 1 and 2 stand for left, centre and right in both paths and must stay matched.
constexpr const char* kTemplate = names::kHAWKMissile;
}  // namespace

void HAWKSpawnDestroymissilesInCheckpoints::Init() {
  // The spawn points are looked up together with the handler, so a found handler ends the search
  // for all four; a failed one is tried again, with its warning, on the next call.
  if (!MissileHandler) {
    MissileHandler =
        gameObject().FindChild(names::Path(names::kHorisontalRotContainer, names::kHorisontalRot,
                                           names::kVerticalRotContainer, names::kRocketHandler));
    if (GameObject* handler = MissileHandler.get()) {
      SpawnPointLeft = handler->FindChild(names::kSpawnPointLeft);
      SpawnPointCenter = handler->FindChild(names::kSpawnPointCenter);
      SpawnPointRight = handler->FindChild(names::kSpawnPointRight);
    } else {
      Log::Warning(std::string("RocketHandler object not found under ") + gameObject().path());
    }
  }
  if (!selectAndLaunchRocket)
    if (GameObject* missiles = scene().Find(names::kMissiles))
      selectAndLaunchRocket = missiles->GetComponent<SelectAndLaunchRocket>();
}

void HAWKSpawnDestroymissilesInCheckpoints::SetSlot(int id, bool wanted, bool& flag,
                                                    const Ref<GameObject>& spawnPoint) {
  // An unchanged rail is skipped, which keeps a repeated load from putting a second missile on it.
  // With the right rail loaded, a request for centre and right spawns just the centre one; a false
  // for a loaded rail removes its missile.
  if (wanted == flag) return;
  if (SelectAndLaunchRocket* launcher = selectAndLaunchRocket.get()) {
    if (wanted)
      launcher->SelectAndSpawnMissileByName(kTemplate, id, MissileHandler, spawnPoint);
    else
      launcher->SelectAndDestroyMissileByName(kTemplate, id, MissileHandler);
  }
  flag = wanted;
}

void HAWKSpawnDestroymissilesInCheckpoints::SpawnDestroyMissiles(bool leftMissile,
                                                                 bool centerMissile,
                                                                 bool rightMissile) {
  Init();
  SetSlot(0, leftMissile, MissileInSpawnPointLeft, SpawnPointLeft);
  SetSlot(1, centerMissile, MissileInSpawnPointCenter, SpawnPointCenter);
  SetSlot(2, rightMissile, MissileInSpawnPointRight, SpawnPointRight);
}

void HAWKSpawnDestroymissilesInCheckpoints::LunchMissile(bool leftMissile, bool centerMissile,
                                                         bool rightMissile,
                                                         Ref<GameObject> FrontSightTarget) {
  Init();
  SelectAndLaunchRocket* launcher = selectAndLaunchRocket.get();
  auto fire = [&](bool asked, int id, bool& flag) {
    if (!asked) return;
    if (launcher)
      launcher->SelectAndLaunchMissileByNameFromExtraPlace(MissileHandler, kTemplate, id,
                                                           FrontSightTarget);
    // Cleared at once, so the next count already sees this rail as empty and the following launch
    // moves on to another.
    flag = false;
  };
  fire(leftMissile, 0, MissileInSpawnPointLeft);
  fire(centerMissile, 1, MissileInSpawnPointCenter);
  fire(rightMissile, 2, MissileInSpawnPointRight);
}

int HAWKSpawnDestroymissilesInCheckpoints::InLauncherMisslesLeft() {
  return int(MissileInSpawnPointLeft) + int(MissileInSpawnPointCenter) +
         int(MissileInSpawnPointRight);
}

int HAWKSpawnDestroymissilesInCheckpoints::LaunchedMissilesNum() {
  // This counts empty rails, not shots: after a reload of the right rail alone it gives 2 with
  // nothing fired since.
  return 3 - InLauncherMisslesLeft();
}

CG_REFLECT(HAWKSpawnDestroymissilesInCheckpoints, CG_FIELD(MissileHandler),
           CG_FIELD(SpawnPointLeft), CG_FIELD(SpawnPointCenter), CG_FIELD(SpawnPointRight),
           CG_FIELD(MissileInSpawnPointLeft), CG_FIELD(MissileInSpawnPointCenter),
           CG_FIELD(MissileInSpawnPointRight), CG_FIELD(selectAndLaunchRocket),
           CG_OP(SpawnDestroyMissiles), CG_OP(LunchMissile), CG_OP(InLauncherMisslesLeft),
           CG_OP(LaunchedMissilesNum))

}  // namespace cg
