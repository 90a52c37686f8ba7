// RadarNavigationControl.h -- the radar's highlighting: every aircraft in flight, and every one
// launched meanwhile, gets a target frame for the up time while the antenna spins and the radar
// sound loops. Also sets the missile-tracking flag on the aircraft in flight.
#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/MyTimerControl.h"

namespace cg {

class AudioStartPlaybackController;
class RotatiomAroundY;
class SelectAndLaunchAircraft;

class RadarNavigationControl : public Behaviour {
  CG_COMPONENT(RadarNavigationControl)
 public:
  bool startWork = false;
  std::int64_t targetsHighlightingTime = 3000;  // ms of up time
  Ref<GameObject> enemyInProgress;              // "EnemyTargets/InProgress"
  Ref<SelectAndLaunchAircraft> selectAndLaunchAircraft;
  bool isWorking = false;
  MyTimerControl highlightingWaiter;  // wall clock: an up time ends even during a pause
  Ref<RotatiomAroundY> rotatiomAroundY;
  Ref<AudioStartPlaybackController> audioStartPlaybackController;

  void Start() override;
  void Update() override;

  void HighlighteTargets();
  void StopHighlighteTargets();
  void UpdateMissileTrakingPosibility(bool posibility);
  void FrameSet(bool state);

 private:
  void Init();
  template <class F>
  void EachAircraft(F f);
};

}  // namespace cg
