// CityesControl.cpp -- city state thresholds at a third and a twentieth of the aircraft seen,
// checked every 30 unpaused frames.
#include "progress/CityesControl.h"

#include <algorithm>

#include "battle/CurrentAirCruftsState.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace cg {

// Compares the number of escaped aircraft with limits derived from the largest number seen, and
// shows damage in two stages. Update runs the check at intervals; the check sets the objects,
// restarts the quiet timer on new escapes, and lowers the count once that timer runs out.
CG_REFLECT(CityesControl, CG_FIELD(escapedTargetsNum), CG_FIELD(escapedTargetsNumInProgress),
           CG_FIELD(maxTargetsNum), CG_FIELD(escapeWaitTime_ms), CG_FIELD(enemyTargetsParent),
           CG_FIELD(stateOneGO), CG_FIELD(stateTwoGO), CG_FIELD(currentAirCruftsState),
           CG_FIELD(myTimer), CG_FIELD(frameCounter))

namespace {
constexpr int kFramesPerCheck = 30;

void Show(const Ref<GameObject>& o, bool active) {
  if (o && o->activeSelf() != active) o->SetActive(active);
}
}  // namespace

void CityesControl::Start() {
  if (enemyTargetsParent)
    currentAirCruftsState = enemyTargetsParent->GetComponentInChildren<CurrentAirCruftsState>(true);
  if (!currentAirCruftsState) Log::Error("Component not found: CurrentAirCruftsState");
  myTimer = MyTimerControl();
  Show(stateOneGO, false);
  Show(stateTwoGO, false);
}

void CityesControl::Update() {
  // Paused frames neither check nor advance the counter.
  if (Time::timeScale() == 0.0f) return;
  if (frameCounter % kFramesPerCheck == 0) CheckState();
  ++frameCounter;
}

void CityesControl::CheckState() {
  if (!currentAirCruftsState) return;
  maxTargetsNum = std::max(maxTargetsNum, currentAirCruftsState->targetsNum);
  // Integer division: a maximum of 60 gives limits 20 and 3, so 21 escapes show both objects and 4
  // show only the first.
  const int many = maxTargetsNum / 3;
  const int some = maxTargetsNum / 20;

  if (escapedTargetsNum > many) {
    Show(stateOneGO, true);
    Show(stateTwoGO, true);
  } else {
    Show(stateOneGO, escapedTargetsNum > some);
    Show(stateTwoGO, false);
  }

  if (escapedTargetsNum > escapedTargetsNumInProgress) myTimer.StartTimer(escapeWaitTime_ms);
  escapedTargetsNumInProgress = escapedTargetsNum;

  if (!myTimer.IsTimeUpAlways()) return;
  myTimer.StartTimer(escapeWaitTime_ms);
  int& e = escapedTargetsNum;
  if (e > many) {
    // The extra 1 makes the count fall even when the division gives 0. With limits 20 and 3, 21
    // drops to 13, then to 11.
    e = std::max(0, e - e / 3 - 1);
  } else if (e > some) {
    e = std::max(0, e - e / 10 - 1);
  } else {
    e = 0;
    // The maximum restarts from the aircraft present now, so the limits follow the next wave.
    maxTargetsNum = currentAirCruftsState->targetsNum;
  }
}

}  // namespace cg
