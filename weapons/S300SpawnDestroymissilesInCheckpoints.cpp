// S300SpawnDestroymissilesInCheckpoints.cpp -- firing from a slot with its own puff.
#include "weapons/S300SpawnDestroymissilesInCheckpoints.h"

#include "names/SceneNames.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "weapons/SelectAndLaunchRocket.h"

namespace cg {

// Keeps count of a launcher's four slots and fires from them. Init finds the shared missile
// launcher, the spawn points and the puffs; SpawnMissiles marks the slots full, and LunchMissile
// launches from the chosen ones and marks them empty. Both counting methods are derived from the
// same four flags, and the navigation control uses the launched count to choose its next slot.
void S300SpawnDestroymissilesInCheckpoints::Init() {
  // The search runs once, whatever it finds. A part absent at that moment stays unset, and its use
  // is skipped or left to the launcher to handle.
  if (initDone_) return;
  initDone_ = true;
  if (GameObject* missiles = scene().Find(names::kMissiles))
    selectAndLaunchRocket = missiles->GetComponent<SelectAndLaunchRocket>();
  GameObject& self = gameObject();
  SpawnPointOne = self.FindChild(names::Path(names::kSpawnPoints, names::kSpawnPointOne));
  SpawnPointTwo = self.FindChild(names::Path(names::kSpawnPoints, names::kSpawnPointTwo));
  SpawnPointThree = self.FindChild(names::Path(names::kSpawnPoints, names::kSpawnPointThree));
  SpawnPointFour = self.FindChild(names::Path(names::kSpawnPoints, names::kSpawnPointFour));
  // Stores a puff object with its effect and switches the object off, so that no smoke shows
  // before the slot fires.
  auto puff = [&](const char* path, Ref<GameObject>& object, Ref<ParticleSystem>& effect) {
    object = self.FindChild(path);
    if (GameObject* o = object.get()) {
      effect = o->GetComponent<ParticleSystem>();
      if (o->activeSelf()) o->SetActive(false);
    }
  };
  puff("StartPuffs/StartPuffOne", StartPuffOne, particleSystemStartPuffOne);
  puff("StartPuffs/StartPuffTwo", StartPuffTwo, particleSystemStartPuffTwo);
  puff("StartPuffs/StartPuffThree", StartPuffThree, particleSystemStartPuffThree);
  puff("StartPuffs/StartPuffFour", StartPuffFour, particleSystemStartPuffFour);
}

void S300SpawnDestroymissilesInCheckpoints::Start() {
  Init();
}

// The four booleans say which slots to fire. More than one may be true, and those missiles then
// share the same target.
void S300SpawnDestroymissilesInCheckpoints::LunchMissile(bool missileOne, bool missileTwo,
                                                         bool missileTree, bool missileFour,
                                                         Ref<GameObject> FrontSightTarget) {
  Init();
  SelectAndLaunchRocket* launcher = selectAndLaunchRocket.get();
  // Fires one slot if asked. It does not look at the slot's flag, so choosing a full slot is up to
  // the caller.
  auto fire = [&](bool asked, const Ref<GameObject>& point, const Ref<GameObject>& puff,
                  const Ref<ParticleSystem>& effect, bool& flag) {
    if (!asked) return;
    // Without a launcher only the missile is left out; the puff still plays and the slot still
    // counts as spent.
    if (launcher)
      launcher->SelectAndLaunchMissileByName(names::kS300Missile, FrontSightTarget, point);
    // Init left the puff object inactive, so it is switched on before its effect plays. It stays
    // on afterwards, and later shots from this slot only replay the effect.
    if (GameObject* p = puff.get(); p && !p->activeSelf()) p->SetActive(true);
    if (ParticleSystem* e = effect.get()) e->Play();
    // This is a reference to the slot's own flag, so both counts change at once.
    flag = false;
  };
  fire(missileOne, SpawnPointOne, StartPuffOne, particleSystemStartPuffOne, MissileInSpawnPointOne);
  fire(missileTwo, SpawnPointTwo, StartPuffTwo, particleSystemStartPuffTwo, MissileInSpawnPointTwo);
  fire(missileTree, SpawnPointThree, StartPuffThree, particleSystemStartPuffThree,
       MissileInSpawnPointThree);
  fire(missileFour, SpawnPointFour, StartPuffFour, particleSystemStartPuffFour,
       MissileInSpawnPointFour);
}

void S300SpawnDestroymissilesInCheckpoints::SpawnMissiles() {
  // A refill does not add to what is left: a launcher with 1 or 3 missiles goes back to 4.
  MissileInSpawnPointOne = MissileInSpawnPointTwo = MissileInSpawnPointThree =
      MissileInSpawnPointFour = true;
}

int S300SpawnDestroymissilesInCheckpoints::InLauncherMisslesLeft() {
  // A set flag converts to 1, so with only slot one spent the sum is 0 + 1 + 1 + 1 = 3.
  return int(MissileInSpawnPointOne) + int(MissileInSpawnPointTwo) + int(MissileInSpawnPointThree) +
         int(MissileInSpawnPointFour);
}

int S300SpawnDestroymissilesInCheckpoints::LaunchedMissilesNum() {
  // The 4 must match the number of slot flags. With 3 left the result is 1, which makes the
  // navigation control fire slot two. Before the first SpawnMissiles the flags are clear and the
  // result is 4.
  return 4 - InLauncherMisslesLeft();
}

CG_REFLECT(S300SpawnDestroymissilesInCheckpoints, CG_FIELD(SpawnPointOne), CG_FIELD(SpawnPointTwo),
           CG_FIELD(SpawnPointThree), CG_FIELD(SpawnPointFour), CG_FIELD(StartPuffOne),
           CG_FIELD(particleSystemStartPuffOne), CG_FIELD(StartPuffTwo),
           CG_FIELD(particleSystemStartPuffTwo), CG_FIELD(StartPuffThree),
           CG_FIELD(particleSystemStartPuffThree), CG_FIELD(StartPuffFour),
           CG_FIELD(particleSystemStartPuffFour), CG_FIELD(MissileInSpawnPointOne),
           CG_FIELD(MissileInSpawnPointTwo), CG_FIELD(MissileInSpawnPointThree),
           CG_FIELD(MissileInSpawnPointFour), CG_FIELD(selectAndLaunchRocket), CG_OP(LunchMissile),
           CG_OP(SpawnMissiles), CG_OP(InLauncherMisslesLeft), CG_OP(LaunchedMissilesNum))

}  // namespace cg
