// CityesControl.h -- the defended city's state: two state objects switched on as enemy aircraft
// escape, and switched off again step by step while no more get through.
#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/MyTimerControl.h"

namespace cg {

class CurrentAirCruftsState;

class CityesControl : public Behaviour {
  CG_COMPONENT(CityesControl)
 public:
  int escapedTargetsNum = 0;            // raised by the score keeper per escape, decays here
  int escapedTargetsNumInProgress = 0;  // escapedTargetsNum at the previous check
  int maxTargetsNum = 0;                // most aircraft seen in the air since the last reset
  int escapeWaitTime_ms = 20000;        // quiet wall-clock time before each decay step
  Ref<GameObject> enemyTargetsParent;   // carries the list of aircraft in flight
  Ref<GameObject> stateOneGO;
  Ref<GameObject> stateTwoGO;  // shown together with the first
  Ref<CurrentAirCruftsState> currentAirCruftsState;
  MyTimerControl myTimer;
  std::int64_t frameCounter = 0;  // unpaused frames

  void Start() override;
  void Update() override;

 private:
  void CheckState();
};

}  // namespace cg
