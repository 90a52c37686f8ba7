// WeaponsLink.h -- the battle's typed road to the weapons.
//
// The sight, the launchers, the readiness indicators, the batteries, the radar and the target
// frames live in weapons/, which links the battle (the weapons read the flight paths), so the
// battle cannot name their classes. Each weapon class registers here, from its own .cpp, a
// finder and the operations the battle uses, built on its members, so a renamed member fails
// to compile instead of going quiet. A program built without weapons/ has none: the battle's
// finders report them missing and leave their systems passive.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"

namespace cg {

struct WeaponsLink {
  using Find = std::function<Component*(const GameObject&)>;

  struct Sight {  // TargetIndicator
    Find find;
    std::function<Ref<GameObject>(const Component&)> frontSightTarget;  // the locked target
    std::function<float(const Component&)> maxTargetingDistance;
    std::function<void(Component&, float aimingTime, float maxTargetingDistance)> setParams;
    std::function<void(Component&)> paramsUpdate;  // re-read the parameters on its next frame
    std::function<void(Component&)> showNoLock;    // FIRE found nothing locked: tell the player
  };
  struct Launcher {  // SelectAndLaunchRocket
    Find find;
    std::function<void(Component&, std::string objectName, Ref<GameObject> frontSightTarget,
                       Ref<GameObject> lunchPoint)>
        selectAndLaunchMissileByName;
  };
  struct LauncherSelection {  // SelectLauncherControl
    Find find;
    std::function<void(Component&, std::string objectName, bool doubleMissiles)>
        selectLauncherByName;
    std::function<void(Component&, bool reloaded)> selectedLauncherReloadedSound;
  };
  struct MissileIndicators {  // RocketReloadingIndicatorsControl
    Find find;
    std::function<void(Component&, bool on, bool doubleMissiles, float percentage)>
        updateLoadingIndicators;
  };
  struct SystemIndicator {  // AntiAirIndicatorsControl
    Find find;
    std::function<void(Component&, bool state)> setNormalState;
    std::function<void(Component&, bool state)> setAimingState;
    std::function<void(Component&, bool state, float percentage)> setReloadingState;
  };
  struct Battery {  // HAWKAllSystemsControl, S300AllSystemsControl, RadarAllSystemsControl
    Find find;
    std::function<void(Component&, bool stateFirst, bool stateSecond)> unlockLockSystem;
    std::function<void(Component&, float time)> setParamsToSystem;
    std::function<void(Component&)> activateSystem;
    std::function<bool(Component&)> isSystemWorking;
    std::function<void(Component&, float percentage)> reloadeMissiles;  // the HAWK only
  };
  struct TargetFrames {  // SetTargetFrame
    Find find;
    std::function<void(Component&, Ref<GameObject> frontSightTarget, int frameType)> setFrame;
  };
  struct Navigation {  // HAWKNavigationControl, S300NavigationControl: the band it aims in
    Find find;
    std::function<float(const Component&)> minDistance;
    std::function<float(const Component&)> maxDistance;
  };

  Sight sight;
  Launcher launcher;
  LauncherSelection launcherSelection;
  MissileIndicators missileIndicators;
  SystemIndicator systemIndicator;
  Battery hawk;
  Battery s300;
  Battery radar;
  TargetFrames targetFrames;
  Navigation hawkNavigation;
  Navigation s300Navigation;

  static const WeaponsLink& Get();
  // For the registrations: each weapon class fills in its own part once.
  static WeaponsLink& Registry();
  // The component `find` sees on `object`, or null (no object, or nothing registered).
  static Component* FindOn(const Find& find, const GameObject* object) {
    return object && find ? find(*object) : nullptr;
  }
  // For the registrations: a finder by type, an operation and a field of the class. The
  // battle passes back only what the finder found; anything else is skipped.
  template <class T>
  static Find FindType() {
    return [](const GameObject& o) -> Component* { return o.GetComponent<T>(); };
  }
  template <class T, class R, class... A>
  static std::function<R(Component&, A...)> Call(R (T::*fn)(A...)) {
    return [fn](Component& c, A... a) -> R {
      auto* t = dynamic_cast<T*>(&c);
      if (!t) return R();
      return (t->*fn)(std::move(a)...);
    };
  }
  template <class T, class V>
  static std::function<V(const Component&)> Read(V T::*field) {
    return [field](const Component& c) {
      const auto* t = dynamic_cast<const T*>(&c);
      return t ? t->*field : V();
    };
  }
  // The three batteries and the two navigations share their shape.
  template <class T>
  static Battery BatteryFor() {
    Battery b;
    b.find = FindType<T>();
    b.unlockLockSystem = Call(&T::UnlockLockSystem);
    b.setParamsToSystem = Call(&T::SetParamsToSystem);
    b.activateSystem = Call(&T::ActivateSystem);
    b.isSystemWorking = Call(&T::IsSystemWorking);
    if constexpr (requires { &T::ReloadeMissiles; }) b.reloadeMissiles = Call(&T::ReloadeMissiles);
    return b;
  }
  template <class T>
  static Navigation NavigationFor() {
    return {FindType<T>(), Read(&T::minDistance), Read(&T::maxDistance)};
  }
};

}  // namespace cg
