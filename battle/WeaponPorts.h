// WeaponPorts.h -- what the battle asks of the weapons, which live above it in weapons/.
//
// Each weapon class the battle drives implements one of these with its own operations and is
// found by type on its scene object (`object.GetComponent<Sight>()`), so a renamed operation
// fails to compile and a missing weapon is an empty reference, logged once by its finder.
#pragma once

#include <string>

#include "platform/core/GameObject.h"

namespace cg {

// The sight (`TargetIndicator`): the locked target and what it searches with.
class Sight {
 public:
  virtual ~Sight() = default;
  virtual Ref<GameObject> LockedTarget() const = 0;
  // Taken at the sight's next `ParamsUpdate`.
  virtual void SetSearch(float aimingTime, float maxTargetingDistance) = 0;
  virtual void RequestParamsUpdate() = 0;
  // FIRE found nothing locked: tell the player.
  virtual void ShowNoLock() = 0;
};

// The shoulder launcher (`SelectAndLaunchRocket`): a missile template by name, fired at the
// target from the launch point.
class MissileLauncher {
 public:
  virtual ~MissileLauncher() = default;
  virtual void SelectAndLaunchMissileByName(std::string objectName,
                                            Ref<GameObject> FrontSightTarget,
                                            Ref<GameObject> lunchPoint) = 0;
};

// The launcher on the player's shoulder (`SelectLauncherControl`) and its lock tones.
class LauncherSelection {
 public:
  virtual ~LauncherSelection() = default;
  virtual void SelectLauncherByName(std::string objectName, bool doubleMissiles) = 0;
  virtual void SelectedLauncherReloadedSound(bool reloaded) = 0;
};

// The shoulder missiles' reload symbols (`RocketReloadingIndicatorsControl`).
class MissileReloadIndicator {
 public:
  virtual ~MissileReloadIndicator() = default;
  virtual void UpdateLoadingIndicators(bool on, bool doubleMissiles, float percentage) = 0;
};

// One system's readiness indicator (`AntiAirIndicatorsControl`); `state`: the system is owned.
class SystemIndicator {
 public:
  virtual ~SystemIndicator() = default;
  virtual void SetNormalState(bool state) = 0;
  virtual void SetAimingState(bool state) = 0;
  virtual void SetReloadingState(bool state, float percentage) = 0;
};

// The three upgrade systems, which share "TurretsSystem": each says which one it is.
enum class SystemKind { HAWK, S300, Radar };

// A system the battle starts and reloads (`HAWKAllSystemsControl`, `S300AllSystemsControl`,
// `RadarAllSystemsControl`).
class DefenceSystem {
 public:
  virtual ~DefenceSystem() = default;
  virtual SystemKind Kind() const = 0;
  virtual void UnlockLockSystem(bool stateFirst, bool stateSecond) = 0;
  virtual void SetParamsToSystem(float time) = 0;
  virtual void ActivateSystem() = 0;
  virtual bool IsSystemWorking() = 0;
};

// A battery that shows its missiles coming back while it reloads (the HAWK's).
class MissileRestock {
 public:
  virtual ~MissileRestock() = default;
  virtual void ReloadeMissiles(float percentage) = 0;
};

// The target-frame factory (`SetTargetFrame`) on "ScreenArea/MainScreenParts/TargetFrames".
class TargetFrames {
 public:
  virtual ~TargetFrames() = default;
  virtual void SetFrame(Ref<GameObject> frontSightTarget, int frameType) = 0;
};

// The system among those on `turrets` that is `kind`, or null.
DefenceSystem* FindDefenceSystem(const GameObject& turrets, SystemKind kind);

}  // namespace cg
