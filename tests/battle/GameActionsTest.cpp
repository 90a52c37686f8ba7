// GameActionsTest.cpp -- fire and reload cycle, double launcher, system cycles and store changes.
//
// The weapons and batteries live in weapons/, which this suite does not link: the stand-ins
// here are recorders that implement the ports the battle finds them by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameActions.h"
#include "battle/WeaponPorts.h"
#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace cg_test {

using namespace cg;

// Writes down every call it answers, as "Op(arg,...)" with the values as a dump shows them.
class Recorder : public Behaviour {
 public:
  // Oldest call first, so front() is what a collaborator was told at the start.
  std::vector<std::string> calls;

  // Matches from the start of the text, because rfind with position 0 tries no other place. A
  // prefix cut after the first argument, such as "UpdateLoadingIndicators(true", gathers calls
  // with different percentages, while one with the closing bracket demands exact arguments.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls)
      n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  // Calling back() on an empty vector is undefined, so no calls gives an empty string, which fails
  // a comparison cleanly.
  std::string Last() const { return calls.empty() ? "" : calls.back(); }

 protected:
  // The fold handles the arguments from left to right and puts a comma before each one but the
  // first. Strings come out quoted and objects by name: Note("SelectLauncherByName", "Stinger",
  // false) records SelectLauncherByName("Stinger",false). With no arguments the brackets stay
  // empty.
  template <class... A>
  void Note(const char* op, const A&... args) {
    std::string text = std::string(op) + "(";
    bool first = true;
    ((text += (first ? "" : ",") + Describe(reflect::ToValue(args)), first = false), ...);
    calls.push_back(text + ")");
  }
};

// Keeps the latest search values as plain fields instead of text, so tests can compare them as
// numbers. Only ShowNoLock goes into the call list.
class SightRecorder : public Recorder, public Sight {
  CG_COMPONENT(SightRecorder)
 public:
  float aimingTime = 0.0f;
  float maxTargetingDistance = 0.0f;
  // Set by a request and never cleared here, so it tells that a request came, not how many.
  bool ParamsUpdate = false;
  // What the controller sees as locked; tests set it through Lock, and an empty reference means no
  // lock.
  Ref<GameObject> FrontSightTarget;
  Ref<GameObject> LockedTarget() const override { return FrontSightTarget; }
  void SetSearch(float aiming, float maxDistance) override {
    aimingTime = aiming;
    maxTargetingDistance = maxDistance;
  }
  void RequestParamsUpdate() override { ParamsUpdate = true; }
  void ShowNoLock() override { Note("ShowNoLock"); }
};

// Launches nothing: the recorded text holds the missile name, the target and the launch point,
// which is how tests tell the lower point from the upper.
class LauncherRecorder : public Recorder, public MissileLauncher {
  CG_COMPONENT(LauncherRecorder)
 public:
  void SelectAndLaunchMissileByName(std::string objectName, Ref<GameObject> target,
                                    Ref<GameObject> lunchPoint) override {
    Note("SelectAndLaunchMissileByName", objectName, target, lunchPoint);
  }
};

class SelectionRecorder : public Recorder, public LauncherSelection {
  CG_COMPONENT(SelectionRecorder)
 public:
  void SelectLauncherByName(std::string objectName, bool doubleMissiles) override {
    Note("SelectLauncherByName", objectName, doubleMissiles);
  }
  void SelectedLauncherReloadedSound(bool reloaded) override {
    Note("SelectedLauncherReloadedSound", reloaded);
  }
};

class ReloadIndicatorRecorder : public Recorder, public MissileReloadIndicator {
  CG_COMPONENT(ReloadIndicatorRecorder)
 public:
  void UpdateLoadingIndicators(bool on, bool doubleMissiles, float percentage) override {
    Note("UpdateLoadingIndicators", on, doubleMissiles, percentage);
  }
};

class IndicatorRecorder : public Recorder, public SystemIndicator {
  CG_COMPONENT(IndicatorRecorder)
 public:
  void SetNormalState(bool state) override { Note("SetNormalState", state); }
  void SetAimingState(bool state) override { Note("SetAimingState", state); }
  void SetReloadingState(bool state, float percentage) override {
    Note("SetReloadingState", state, percentage);
  }
};

// Answers two ports from one component: the battery itself and its missile restock. Both write
// into the same list, so the order between their calls is kept.
class HawkRecorder : public Recorder, public DefenceSystem, public MissileRestock {
  CG_COMPONENT(HawkRecorder)
 public:
  bool working = false;  // answer of IsSystemWorking
  // Only HAWK is answered, so this battery cannot stand in for the S-300 or the radar, which the
  // last test expects to be reported missing.
  SystemKind Kind() const override { return SystemKind::HAWK; }
  void UnlockLockSystem(bool stateFirst, bool stateSecond) override {
    Note("UnlockLockSystem", stateFirst, stateSecond);
  }
  void SetParamsToSystem(float time) override { Note("SetParamsToSystem", time); }
  void ActivateSystem() override { Note("ActivateSystem"); }
  bool IsSystemWorking() override { return working; }
  void ReloadeMissiles(float percentage) override { Note("ReloadeMissiles", percentage); }
};

CG_REFLECT(SightRecorder)
CG_REFLECT(LauncherRecorder)
CG_REFLECT(SelectionRecorder)
CG_REFLECT(ReloadIndicatorRecorder)
CG_REFLECT(IndicatorRecorder)
CG_REFLECT(HawkRecorder)

namespace {

struct GameActionsTest : ::testing::Test {
  LogCapture log;  // from before the first frame, when the controller seeks its collaborators
  World world;
  Scene* scene = nullptr;
  ScriptedInput input;
  GameActions* actions = nullptr;
  SightRecorder* sight = nullptr;
  LauncherRecorder* launcher = nullptr;
  SelectionRecorder* select = nullptr;
  ReloadIndicatorRecorder* indicators = nullptr;
  HawkRecorder* hawk = nullptr;
  IndicatorRecorder* hawkIndicator = nullptr;
  GameObject* hawkButton = nullptr;
  GameObject* down = nullptr;
  GameObject* up = nullptr;
  GameObject* target = nullptr;

  // Builds the collaborators first, the controller last, and then runs one frame in which the
  // controller looks for them. The sight, on the camera under the player, and the launcher are not
  // handed over below; the controller has to find those itself. The other parts are assigned as
  // references before that frame.
  void SetUp() override {
    Log::SetMuted(true);
    InstallInput(world, &input);
    scene = &world.CreateActiveScene(names::kMainScene);
    GameObject& player = scene->CreateObject(names::kPlayer);
    sight = &player.AddChild(names::kMainCamera).AddComponent<SightRecorder>();
    launcher = &scene->CreateObject(names::kMissiles).AddComponent<LauncherRecorder>();
    GameObject& launchers = scene->CreateObject(names::kMissileLaunchers);
    select = &launchers.AddComponent<SelectionRecorder>();
    GameObject& loading = scene->CreateObject("LoadingIndicator");
    indicators = &loading.AddComponent<ReloadIndicatorRecorder>();
    GameObject& turrets = scene->CreateObject(names::kTurretsSystem);
    hawk = &turrets.AddComponent<HawkRecorder>();
    GameObject& hawkIndicatorGO = scene->CreateObject("AntiHeliIndicator");
    hawkIndicator = &hawkIndicatorGO.AddComponent<IndicatorRecorder>();
    hawkButton = &scene->CreateObject("AntiHeliBUT");
    down = &scene->CreateObject("lunchPointDown");
    up = &scene->CreateObject("lunchPointUp");
    target = &scene->CreateObject("MI-8");

    GameObject& master = scene->CreateObject(names::kGameMaster);
    actions = &master.AddComponent<GameActions>();
    actions->LoadingIndicatorGO = &loading;
    actions->MissileLaunchersGO = &launchers;
    actions->lunchPointDown = down;
    actions->lunchPointUp = up;
    actions->TurretsSystemGO = &turrets;
    actions->AntiHeliBUTGO = hawkButton;
    actions->AntiHeliIndicatorGO = &hawkIndicatorGO;
    Step();
  }
  // The world was given a pointer to input. Members are destroyed in reverse order, so input goes
  // before the world and has to be detached here.
  void TearDown() override { UninstallInput(world); }

  // At the default 0.05 s, 20 frames make one second; the frame counts in the tests are built on
  // that.
  void Step(int frames = 1, double dt = 0.05) {
    for (int i = 0; i < frames; ++i)
      world.Step(dt);
  }
  void Lock(GameObject* locked) { sight->FrontSightTarget = locked; }
  std::vector<std::string> Shots() const { return launcher->calls; }
};

TEST_F(GameActionsTest, SetUpFindsTheSightAndLauncherAndStartsEverySystemUninstalled) {
  EXPECT_TRUE(actions->AllRight);
  // The controller's own defaults, pushed to the sight during the first frame.
  EXPECT_EQ(sight->aimingTime, 1.0f);
  EXPECT_EQ(sight->maxTargetingDistance, 1500.0f);
  EXPECT_EQ(indicators->calls.front(), "UpdateLoadingIndicators(false,false,0)");
  EXPECT_FALSE(hawkButton->activeSelf());
  EXPECT_EQ(hawkIndicator->calls.front(), "SetNormalState(false)");
  EXPECT_EQ(hawk->calls.front(), "UnlockLockSystem(false,false)");
  EXPECT_EQ(actions->lunchPointCurrent.get(), down);
}

TEST_F(GameActionsTest, MissingSightLeavesTheControllerPassive) {
  // An empty second world, because the fixture's world already contains a player with a sight.
  World w;
  LogCapture log;
  Scene& s = w.CreateActiveScene(names::kMainScene);
  auto& a = s.CreateObject(names::kGameMaster).AddComponent<GameActions>();
  w.Step(0.05);
  EXPECT_FALSE(a.AllRight);
  EXPECT_TRUE(log.Contains(LogLevel::Error, names::kPlayer));
  a.Fire();
  a.StartAntiHeliTurret();
  // Still loaded, so the Fire call above was dropped before it could start a reload.
  EXPECT_TRUE(a.MANPADReloaded);
}

TEST_F(GameActionsTest, FireNeedsALockAndStartsTheReload) {
  // Without a lock the shot is refused and the missile stays loaded, which is why the next Fire
  // can succeed at once.
  actions->Fire();
  EXPECT_TRUE(launcher->calls.empty());
  Lock(target);
  actions->Fire();
  ASSERT_EQ(launcher->calls.size(), 1u);
  EXPECT_EQ(launcher->calls[0],
            "SelectAndLaunchMissileByName(\"Igla\",object MI-8,object lunchPointDown)");
  EXPECT_FALSE(actions->MANPADReloaded);
  actions->Fire();  // reloading: ignored
  EXPECT_EQ(launcher->calls.size(), 1u);
}

// The comparison is strict. Twelve frames of 0.25 s bring the elapsed time to 3 s, which is not
// yet enough; the thirteenth, at 3.25 s, completes the reload.
TEST_F(GameActionsTest, ReloadCompletesOnTheFirstFrameBeyondItsTime) {
  Lock(target);
  actions->Fire();
  float start = actions->startReloadingMANPADTime;
  // 0.25 s frames: exactly 3 s after the start the reload still runs; the next frame ends it.
  while (Time::time() - start < 3.0f) {
    EXPECT_FALSE(actions->MANPADReloaded) << Time::time() - start;
    Step(1, 0.25);
  }
  EXPECT_FLOAT_EQ(Time::time() - start, 3.0f);
  EXPECT_FALSE(actions->MANPADReloaded);
  EXPECT_EQ(select->Last(), "SelectedLauncherReloadedSound(false)");
  Step(1, 0.25);
  EXPECT_TRUE(actions->MANPADReloaded);
  EXPECT_EQ(select->Last(), "SelectedLauncherReloadedSound(true)");
  EXPECT_EQ(indicators->Last(), "UpdateLoadingIndicators(false,false,0)");
}

TEST_F(GameActionsTest, ReloadStandsStillWhilePaused) {
  Lock(target);
  actions->Fire();
  Step(10);
  // Half a second into the reload; the count is the mark that the paused frames must not move.
  int calls = indicators->Count("UpdateLoadingIndicators(true");
  Time::SetTimeScale(0);
  // 200 frames would be 10 s of running time, far beyond the 3 s reload.
  Step(200);
  EXPECT_FALSE(actions->MANPADReloaded);
  EXPECT_EQ(indicators->Count("UpdateLoadingIndicators(true"), calls);
  Time::SetTimeScale(1);
  // Another 3 s on top of the 0.5 s before the pause, so the reload has passed its 3 s.
  Step(60);
  EXPECT_TRUE(actions->MANPADReloaded);
}

TEST_F(GameActionsTest, DoubleLauncherFiresDownThenUpThenReloads) {
  actions->doubleMANPADMissiles = true;
  // The double setting reaches its Lock copy only on a frame that sees this flag.
  actions->updateParams = true;
  Step();
  EXPECT_TRUE(actions->doubleMANPADMissilesLock);
  Lock(target);
  actions->Fire();
  // The first of two missiles starts no reload, so the second shot can follow in the same frame.
  EXPECT_TRUE(actions->MANPADReloaded);
  EXPECT_EQ(indicators->Last(), "UpdateLoadingIndicators(false,false,0)");  // one missile left
  actions->Fire();
  EXPECT_FALSE(actions->MANPADReloaded);
  // 3.5 s, beyond the 3 s reload; the third shot then starts again from the lower point.
  Step(70);
  ASSERT_TRUE(actions->MANPADReloaded);
  actions->Fire();
  ASSERT_EQ(launcher->calls.size(), 3u);
  EXPECT_NE(launcher->calls[0].find("lunchPointDown"), std::string::npos);
  EXPECT_NE(launcher->calls[1].find("lunchPointUp"), std::string::npos);
  EXPECT_NE(launcher->calls[2].find("lunchPointDown"), std::string::npos);
}

TEST_F(GameActionsTest, SwitchingTheDoubleLauncherOffAfterOneShotReloadsOnTheNext) {
  actions->doubleMANPADMissiles = true;
  actions->updateParams = true;
  Step();
  Lock(target);
  actions->Fire();
  actions->doubleMANPADMissiles = false;
  actions->updateParams = true;
  Step();
  // Applying the new setting does not refill the launcher or take away the missile that is left.
  EXPECT_EQ(actions->MANPADMissilesCount, 1);
  actions->Fire();
  EXPECT_FALSE(actions->MANPADReloaded);
  EXPECT_EQ(actions->MANPADMissilesCount, 0);
  // The remaining missile still leaves from the upper point, although the launcher now counts as
  // single.
  EXPECT_NE(launcher->calls[1].find("lunchPointUp"), std::string::npos);
}

TEST_F(GameActionsTest, StoreChangesTakeEffectOnlyThroughUpdateParams) {
  Lock(target);
  // These are the store's values. The controller works from the copies ending in Lock, so the next
  // shot is still an Igla with a 3 s reload.
  actions->MANPADMissileName = names::kStinger;
  actions->MANPADReloadingTime = 1;
  actions->MANPADAimingTime = 0.5f;
  Step();
  actions->Fire();
  EXPECT_NE(launcher->calls.back().find("\"Igla\""), std::string::npos);
  EXPECT_FLOAT_EQ(actions->MANPADReloadingTimeLock, 3.0f);
  EXPECT_EQ(sight->aimingTime, 1.0f);

  actions->updateParams = true;
  Step();
  // The controller clears the flag once the values are taken over, so one request is applied once.
  EXPECT_FALSE(actions->updateParams);
  EXPECT_EQ(actions->MANPADMissileNameLock, names::kStinger);
  EXPECT_FLOAT_EQ(actions->MANPADReloadingTimeLock, 1.0f);
  EXPECT_EQ(sight->aimingTime, 0.5f);
  EXPECT_TRUE(sight->ParamsUpdate);
  EXPECT_EQ(select->Count("SelectLauncherByName(\"Stinger\",false)"), 1);
  // 25 frames are 1.25 s: enough for the new 1 s reload, but not for the old 3 s.
  Step(25);  // the running reload switched to the new time at once
  ASSERT_TRUE(actions->MANPADReloaded);
  actions->Fire();
  EXPECT_NE(launcher->calls.back().find("\"Stinger\""), std::string::npos);
}

TEST_F(GameActionsTest, SpaceWithTheLeftButtonFires) {
  Lock(target);
  input.PressMouse(0);
  Step(2);
  EXPECT_TRUE(launcher->calls.empty());  // the button alone does nothing
  input.ReleaseMouse(0);
  // Space goes down one frame before the button, so the shot comes from a button press made while
  // the key is held.
  input.PressKey(KeyCode::Space);
  Step();
  input.PressMouse(0);
  Step();
  EXPECT_EQ(launcher->calls.size(), 1u);
}

TEST_F(GameActionsTest, HawkWorksThenReloadsAndIgnoresPressesMeanwhile) {
  // Ignored, because the turret has not been bought and its Lock copy is still off.
  actions->StartAntiHeliTurret();
  EXPECT_EQ(hawk->Count("ActivateSystem"), 0);  // not installed yet
  actions->antiHeliTurretExist = true;
  actions->updateParams = true;
  Step();
  EXPECT_TRUE(hawkButton->activeSelf());
  // Installing unlocks the battery, fills it completely (1 means full) and hands it its working
  // time of 15.
  EXPECT_EQ(hawk->Count("UnlockLockSystem(true,false)"), 1);
  EXPECT_EQ(hawk->Count("ReloadeMissiles(1)"), 1);
  EXPECT_EQ(hawk->Count("SetParamsToSystem(15)"), 1);

  // Mouse button 1 is the shortcut for the same action as StartAntiHeliTurret.
  input.PressMouse(1);
  Step();
  input.ReleaseMouse(1);
  EXPECT_EQ(hawk->Count("ActivateSystem"), 1);
  // The battery itself says when its work is over. The controller keeps asking, and 5 s of work
  // leave the indicator in the aiming state.
  hawk->working = true;
  Step(100);  // the reload waits for the end of the work
  EXPECT_EQ(hawkIndicator->Last(), "SetAimingState(true)");
  actions->StartAntiHeliTurret();
  EXPECT_EQ(hawk->Count("ActivateSystem"), 1);
  hawk->working = false;
  // The share reported is elapsed time over reload time: 10 / 20 = 0.5.
  Step(200);  // 10 s of the 20 s reload
  EXPECT_FALSE(actions->antiHeliReloaded);
  EXPECT_EQ(hawk->Last(), "ReloadeMissiles(0.5)");
  // Refused a second time, now because of the reload and no longer because of the work.
  actions->StartAntiHeliTurret();
  EXPECT_EQ(hawk->Count("ActivateSystem"), 1);
  // With the 200 frames before, 401 frames make 20.05 s, just beyond the 20 s needed.
  Step(201);
  EXPECT_TRUE(actions->antiHeliReloaded);
  EXPECT_EQ(hawkIndicator->Last(), "SetNormalState(true)");
}

TEST_F(GameActionsTest, SystemWithoutItsBatteryStaysPassiveAndIsLoggedOnce) {
  // This scene has neither the S-300 nor the radar, nor their indicators.
  for (const char* missing : {"S300 battery", "Radar battery", "Radar indicator"}) {
    // Counts the error lines that name this part. The capture has run since before the first
    // frame, so a message from the controller's start is included.
    int seen = 0;
    for (const LogLine& line : log.lines())
      seen += line.level == LogLevel::Error && line.text.find(missing) != std::string::npos;
    EXPECT_EQ(seen, 1) << missing;
  }
  actions->radarExist = true;
  actions->updateParams = true;
  Step(100);
  // The purchase is still taken over; only the action is withheld.
  EXPECT_TRUE(actions->radarExistLock);
  actions->StartRadar();
  Step(5);
  // Still loaded, so StartRadar began no cycle that could never be finished without a battery.
  EXPECT_TRUE(actions->radarReloaded);
}

}  // namespace
}  // namespace cg_test
