// RadarSystemControl.h -- on "RadarTrack": shows or hides the radar's visible parts and hands
// the battle controller's requests to its navigation on "ComandCenter".
#pragma once

#include <cstdint>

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

  // An up time in seconds as the countdown's milliseconds, the fraction dropped: none for a
  // negative (or broken) time, and the longest the countdown holds for one too long for it.
  static std::int64_t HighlightingMillis(float upTimeSeconds);

 private:
  void Init();
};

}  // namespace cg
