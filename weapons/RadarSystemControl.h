// RadarSystemControl.h -- on "RadarTrack": shows or hides the radar's visible parts and hands
// the battle controller's requests to its navigation on "ComandCenter".
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class RadarNavigationControl;

class RadarSystemControl : public Behaviour {
  CG_COMPONENT(RadarSystemControl)
 public:
  Ref<GameObject> TurretGOPartZerro;  // "ComandCenter", always active so its behaviour ticks
  Ref<RadarNavigationControl> navigationControl;
  Ref<GameObject> TurretGOPartOne;  // "Antena"
  Ref<GameObject> TurretGOPartTwo;  // "Track"

  void UnlockLockSystem(bool state);
  void SetParamsToSystem(float aimingTime);
  void ActivateSystem();
  bool IsSystemWorking();
  void UpdateMissileTrackState(bool state);

 private:
  void Init();
};

}  // namespace cg
