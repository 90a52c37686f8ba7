// RadarAllSystemsControl.h -- the radar as the battle controller sees it, on the same object
// as the two battery fronts; also switches missile tracking for the aircraft in flight and for
// those launched later.
#pragma once

#include "battle/WeaponPorts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class RadarSystemControl;
class SelectAndLaunchAircraft;

class RadarAllSystemsControl : public Behaviour, public DefenceSystem {
  CG_COMPONENT(RadarAllSystemsControl)
 public:
  Ref<GameObject> TurretGO_one;  // "RadarTrack"
  Ref<RadarSystemControl> systemControl_one;
  Ref<SelectAndLaunchAircraft> selectAndLaunchAircraft;  // on "EnemyTargets"
  bool curCanTrackMissiles = false;                      // tracking as last applied

  void Start() override;

  SystemKind Kind() const override { return SystemKind::Radar; }

  void UnlockLockSystem(bool stateFirst, bool canTrackMissiles) override;
  void SetParamsToSystem(float aimingTime) override;
  void ActivateSystem() override;
  bool IsSystemWorking() override;

 private:
  // The battle controller calls before this behaviour's first frame.
  void Init();
};

}  // namespace cg
