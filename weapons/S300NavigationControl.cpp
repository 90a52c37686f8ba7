// S300NavigationControl.cpp -- the S-300's cycle: no head to turn, the missiles find their way.
#include "weapons/S300NavigationControl.h"

#include "battle/CurrentAirCruftsState.h"
#include "battle/TrajectoryCreator.h"
#include "platform/core/World.h"
#include "weapons/BatteryNavigationSteps.h"
#include "weapons/S300SpawnDestroymissilesInCheckpoints.h"

namespace cg {

// Runs one launcher's firing cycle frame by frame. Setting startWork makes Update refill the slots
// and begin a short wait; once the waits are over, each frame runs the shared battery step.
// CreatingTargetPosition fires the next slot at the given target and starts the pause that holds
// Update back.
void S300NavigationControl::Init() {
  if (!currentAirCruftsState && enemyTargetsParent)
    currentAirCruftsState = enemyTargetsParent->GetComponent<CurrentAirCruftsState>();
  if (!s300SpawnDestroymissilesInCheckpoints)
    s300SpawnDestroymissilesInCheckpoints = GetComponent<S300SpawnDestroymissilesInCheckpoints>();
}

void S300NavigationControl::Start() {
  Init();
}

void S300NavigationControl::InitWorkSiquancy() {
  UpdateEnemyList();
  // Clearing the request makes one startWork begin one cycle; isWorking then lets Update go past
  // its early return.
  startWork = false;
  isWorking = true;
}

void S300NavigationControl::UpdateEnemyList() {
  battery_navigation::RetakeTargets(*this);
}

void S300NavigationControl::Update() {
  // While game time stands still no cycle starts and no step runs; a request stays set until time
  // moves again.
  if (Time::timeScale() == 0.0f) return;
  Init();
  S300SpawnDestroymissilesInCheckpoints* slots = s300SpawnDestroymissilesInCheckpoints.get();
  // A request made during a running cycle is kept, and is taken up once isWorking is false.
  if (startWork && !isWorking) {
    InitWorkSiquancy();
    if (slots) slots->SpawnMissiles();
    firstMissileLunchWaiter.StartTimer(100);
  }
  if (!isWorking) return;
  // Both waits must be over. A pause still running from an earlier launch also holds back a new
  // cycle.
  if (!firstMissileLunchWaiter.IsTimeUpAlways() || !afterMissileLunchWaiter.IsTimeUpAlways())
    return;

  battery_navigation::WorkStep(*this, slots);
}

void S300NavigationControl::CreatingTargetPosition(Ref<GameObject> targetObject) {
  // One launch for each choice of target: further calls do nothing until curMissileLunched is
  // cleared elsewhere.
  if (curMissileLunched) return;
  S300SpawnDestroymissilesInCheckpoints* slots = s300SpawnDestroymissilesInCheckpoints.get();
  if (!slots) return;
  // The number already fired picks the next slot, which works because slots are emptied in order
  // from one. With 2 gone only clear == 2 holds, so slot three fires.
  int clear = slots->LaunchedMissilesNum();
  slots->LunchMissile(clear == 0, clear == 1, clear == 2, clear > 2, targetObject);
  // With the default aimingTime of 3000 the pause is 3250 ms.
  afterMissileLunchWaiter.StartTimer(aimingTime + 250);
  UpdateEnemyList();
  curMissileLunched = true;
}

CG_REFLECT(S300NavigationControl, CG_FIELD(startWork), CG_FIELD(minDistance), CG_FIELD(maxDistance),
           CG_FIELD(aimingTime), CG_FIELD(maxMissileNum), CG_FIELD(enemyTargetsParent),
           CG_FIELD(currentAirCruftsState), CG_FIELD(targetNames), CG_FIELD(targetArray),
           CG_FIELD(trajectoryCreator), CG_FIELD(currentTarget),
           CG_FIELD(currentTargetTrajectoryCreator), CG_FIELD(curMissileLunched),
           CG_FIELD(isWorking), CG_FIELD(s300SpawnDestroymissilesInCheckpoints),
           CG_OP(InitWorkSiquancy), CG_OP(UpdateEnemyList), CG_OP(CreatingTargetPosition))

}  // namespace cg
