// WeaponsLinkByName.cpp -- the battle's suite plays the weapons folder.
//
// The stand-ins of the sight, launchers, indicators, batteries and target frames are recorders
// and small classes that answer to the weapons' class and member names; the links forward to
// them by those names, with the same arguments the real registrations pass.
#include <string>

#include "battle/WeaponsLink.h"
#include "platform/core/Component.h"

namespace cg_test {
namespace {

using namespace cg;

// Fills the shared WeaponsLink registry with functions that look up components, operations and
// fields by name, so battle code works on the suite's recorders as it would on the weapons
// themselves. ByName, Op and Field each turn a name into such a function, and Battery and
// Navigation bundle them for objects of the same shape. LinkWeaponsByName assigns them all while
// the program's statics are initialised. The names are kept as plain pointers, so they must be
// string literals or outlive the registry.
WeaponsLink::Find ByName(const char* className) {
  return [className](const GameObject& o) { return o.GetComponent(className); };
}

// Wraps an operation as a typed function: Op<bool, bool>("UnlockLockSystem") takes a component and
// two bools and passes them on as a list of Values. The result of Call is dropped, so a refused
// call is not reported to the caller.
template <class... A>
std::function<void(Component&, A...)> Op(const char* op) {
  return [op](Component& c, A... a) { c.Call(op, {Value(a)...}); };
}

// Reads a field by name; a component without that field yields an empty V, such as 0 for a float
// or an empty Ref.
template <class V>
std::function<V(const Component&)> Field(const char* field) {
  return [field](const Component& c) {
    std::optional<Value> v = c.GetField(field);
    V out{};
    if (v) reflect::FromValue(*v, out);
    return out;
  };
}

WeaponsLink::Battery Battery(const char* className, bool reloadsMissiles) {
  WeaponsLink::Battery b;
  b.find = ByName(className);
  b.unlockLockSystem = Op<bool, bool>("UnlockLockSystem");
  b.setParamsToSystem = Op<float>("SetParamsToSystem");
  b.activateSystem = Op<>("ActivateSystem");
  b.isSystemWorking = [](Component& c) {
    Value result;
    // The result is looked at after a successful call and must hold a bool; a refused call or
    // another type counts as not working.
    const bool* b = c.Call("IsSystemWorking", {}, &result) ? std::get_if<bool>(&result) : nullptr;
    return b && *b;
  };
  // Batteries that do not reload missiles keep the struct's default here instead of a link to an
  // operation they lack.
  if (reloadsMissiles) b.reloadeMissiles = Op<float>("ReloadeMissiles");
  return b;
}

WeaponsLink::Navigation Navigation(const char* className) {
  WeaponsLink::Navigation n;
  n.find = ByName(className);
  n.minDistance = Field<float>("minDistance");
  n.maxDistance = Field<float>("maxDistance");
  return n;
}

bool LinkWeaponsByName() {
  WeaponsLink& w = WeaponsLink::Registry();
  w.sight.find = ByName("TargetIndicator");
  w.sight.frontSightTarget = Field<Ref<GameObject>>("FrontSightTarget");
  w.sight.maxTargetingDistance = Field<float>("maxTargetingDistance");
  w.sight.setParams = [](Component& c, float aimingTime, float maxTargetingDistance) {
    c.SetField("aimingTime", aimingTime);
    c.SetField("maxTargetingDistance", maxTargetingDistance);
  };
  w.sight.paramsUpdate = [](Component& c) { c.SetField("ParamsUpdate", true); };
  w.launcher.find = ByName("SelectAndLaunchRocket");
  w.launcher.selectAndLaunchMissileByName =
      Op<std::string, Ref<GameObject>, Ref<GameObject>>("SelectAndLaunchMissileByName");
  w.launcherSelection.find = ByName("SelectLauncherControl");
  w.launcherSelection.selectLauncherByName = Op<std::string, bool>("SelectLauncherByName");
  w.launcherSelection.selectedLauncherReloadedSound = Op<bool>("SelectedLauncherReloadedSound");
  w.missileIndicators.find = ByName("RocketReloadingIndicatorsControl");
  w.missileIndicators.updateLoadingIndicators = Op<bool, bool, float>("UpdateLoadingIndicators");
  w.systemIndicator.find = ByName("AntiAirIndicatorsControl");
  w.systemIndicator.setNormalState = Op<bool>("SetNormalState");
  w.systemIndicator.setAimingState = Op<bool>("SetAimingState");
  w.systemIndicator.setReloadingState = Op<bool, float>("SetReloadingState");
  w.hawk = Battery("HAWKAllSystemsControl", true);
  w.s300 = Battery("S300AllSystemsControl", false);
  w.radar = Battery("RadarAllSystemsControl", false);
  w.targetFrames.find = ByName("SetTargetFrame");
  w.targetFrames.setFrame = Op<Ref<GameObject>, int>("SetFrame");
  w.hawkNavigation = Navigation("HAWKNavigationControl");
  w.s300Navigation = Navigation("S300NavigationControl");
  return true;
}

// Initialising this constant does the linking before main runs the tests. Nothing else refers to
// it, so this object file has to be linked in directly: a linker may leave it out of a static
// library.
[[maybe_unused]] const bool kWeaponsLinked = LinkWeaponsByName();

}  // namespace
}  // namespace cg_test
