// GameActionsTest.cpp -- fire and reload cycle, double launcher, system cycles and store changes.
//
// The weapons and batteries live in weapons/, which this suite does not link: the stand-ins
// here are recorders that answer to the weapons' class and operation names, and
// WeaponsLinkByName.cpp links the battle to them by those names.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/GameActions.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace cg_test {
namespace {

using namespace cg;

// Answers to a class name with the operations and fields it is given; writes down every call.
class Recorder : public Behaviour {
 public:
  // The recorder does not own the type it is given. RecorderType keeps each one in a static map,
  // so the pointer stays valid for any recorder made through AddRecorder.
  explicit Recorder(const TypeInfo* type) : type_(type) {}
  // Returns the type passed in rather than one of Recorder's own, which is how one C++ class can
  // stand in for several weapon classes found by name.
  const TypeInfo& Type() const override { return *type_; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Recorder>(*this); }

  std::vector<std::string> calls;
  std::map<std::string, Value> fields;
  bool working = false;  // answer of IsSystemWorking

  // Counts the calls whose text begins with the prefix; rfind with position 0 can match at the
  // very start only. "UpdateLoadingIndicators(true" therefore counts such calls whatever arguments
  // follow, while a prefix that runs to the closing bracket pins down all of them. An empty prefix
  // counts every call.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls)
      n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  // Gives an empty string when nothing was called, so a comparison fails cleanly instead of
  // reading the back of an empty vector.
  std::string Last() const { return calls.empty() ? "" : calls.back(); }

 private:
  const TypeInfo* type_;
};

// Builds the type for a class name on first request and hands out the same one from then on. The
// lists of a later request for that name are ignored, so a name has to be used with the same
// operations and fields throughout the test program.
const TypeInfo& RecorderType(const std::string& name, std::vector<std::string> ops,
                             std::vector<std::string> fieldNames = {}) {
  // Held through unique_ptr so that recorders can keep a plain pointer to a type; being static,
  // the map also outlives each test's World.
  static std::map<std::string, std::unique_ptr<TypeInfo>> types;
  auto& slot = types[name];
  if (slot) return *slot;
  std::vector<TypeInfo::Member> members;
  for (const auto& f : fieldNames) {
    FieldInfo info;
    info.name = f;
    // The field name is captured by value because the accessor lives on in the type after this
    // loop ends. A field that was never written reads as a default Value, not as an error.
    info.get = [f](const Component& c) {
      const auto& r = static_cast<const Recorder&>(c);
      auto it = r.fields.find(f);
      return it == r.fields.end() ? Value() : it->second;
    };
    // Stores any value and creates the entry if needed, without checking its type. The tests name
    // the expected type themselves when they read it with std::get.
    info.set = [f](Component& c, const Value& v) {
      static_cast<Recorder&>(c).fields[f] = v;
      return true;
    };
    info.describe = [](const Component&) { return std::string("<value>"); };
    members.emplace_back(std::move(info));
  }
  for (const auto& op : ops) {
    OpInfo info;
    info.name = op;
    info.arity = 0;
    // Writes the call down as text, with arguments joined by a bare comma: false, false and 0
    // become "UpdateLoadingIndicators(false,false,0)". The expected strings in the tests must
    // follow this form exactly, without spaces. However many arguments arrive are recorded.
    info.invoke = [op](Component& c, std::span<const Value> args, Value* result) {
      auto& r = static_cast<Recorder&>(c);
      std::string text = op + "(";
      for (std::size_t i = 0; i < args.size(); ++i)
        text += (i ? "," : "") + Describe(args[i]);
      r.calls.push_back(text + ")");
      // A caller that wants no answer passes a null result. IsSystemWorking alone reports
      // something real, the flag the test sets on the recorder; other operations answer with a
      // default Value.
      if (result) *result = op == "IsSystemWorking" ? Value(r.working) : Value();
      return true;
    };
    members.emplace_back(std::move(info));
  }
  slot = std::make_unique<TypeInfo>(name, nullptr, std::move(members));
  return *slot;
}

// Ownership goes to the object, so the returned reference is good only as long as the object keeps
// the component. The fixture's recorder pointers rely on the scene staying alive for the whole
// test.
Recorder& AddRecorder(GameObject& object, const std::string& className,
                      std::vector<std::string> ops, std::vector<std::string> fields = {}) {
  auto r = std::make_unique<Recorder>(&RecorderType(className, std::move(ops), std::move(fields)));
  return static_cast<Recorder&>(object.AddComponent(std::move(r)));
}

// Builds the scene GameActions works in, with a recorder in place of each weapon-side component. A
// test drives the controller through its fields, its methods or the scripted input, advances
// frames with Step, then reads what the recorders wrote down. The radar is left out, which the
// last test depends on.
struct GameActionsTest : ::testing::Test {
  World world;
  Scene* scene = nullptr;
  ScriptedInput input;
  GameActions* actions = nullptr;
  Recorder* sight = nullptr;
  Recorder* launcher = nullptr;
  Recorder* select = nullptr;
  Recorder* indicators = nullptr;
  Recorder* hawk = nullptr;
  Recorder* hawkIndicator = nullptr;
  GameObject* hawkButton = nullptr;
  GameObject* down = nullptr;
  GameObject* up = nullptr;
  GameObject* target = nullptr;

  void SetUp() override {
    Log::SetMuted(true);
    InstallInput(world, &input);
    scene = &world.CreateActiveScene("MainScene");
    GameObject& player = scene->CreateObject("Player");
    // The sight gets fields and no operations: the controller writes its aiming settings there and
    // reads the locked target back from FrontSightTarget.
    sight =
        &AddRecorder(player.AddChild("Main Camera"), "TargetIndicator", {},
                     {"aimingTime", "maxTargetingDistance", "ParamsUpdate", "FrontSightTarget"});
    launcher = &AddRecorder(scene->CreateObject("Missiles"), "SelectAndLaunchRocket",
                            {"SelectAndLaunchMissileByName"});
    GameObject& launchers = scene->CreateObject("MissileLaunchers");
    select = &AddRecorder(launchers, "SelectLauncherControl",
                          {"SelectLauncherByName", "SelectedLauncherReloadedSound"});
    GameObject& loading = scene->CreateObject("LoadingIndicator");
    indicators =
        &AddRecorder(loading, "RocketReloadingIndicatorsControl", {"UpdateLoadingIndicators"});
    GameObject& turrets = scene->CreateObject("TurretsSystem");
    hawk = &AddRecorder(turrets, "HAWKAllSystemsControl",
                        {"UnlockLockSystem", "SetParamsToSystem", "ActivateSystem",
                         "IsSystemWorking", "ReloadeMissiles"});
    GameObject& hawkIndicatorGO = scene->CreateObject("AntiHeliIndicator");
    hawkIndicator = &AddRecorder(hawkIndicatorGO, "AntiAirIndicatorsControl",
                                 {"SetNormalState", "SetAimingState", "SetReloadingState"});
    hawkButton = &scene->CreateObject("AntiHeliBUT");
    down = &scene->CreateObject("lunchPointDown");
    up = &scene->CreateObject("lunchPointUp");
    target = &scene->CreateObject("MI-8");

    // The controller comes last, when the objects it needs are in the scene, and its references
    // are set before the first frame. The Step at the end lets it finish its set-up, so tests
    // begin with AllRight already decided.
    GameObject& master = scene->CreateObject("GameMaster");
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
  // input is declared after world and is therefore destroyed before it; uninstalling here keeps
  // the world from being left with a pointer to a dead object.
  void TearDown() override { UninstallInput(world); }

  // With the default frame of 0.05 s, 20 frames make one second of game time. The frame counts in
  // the tests are worked out from that.
  void Step(int frames = 1, double dt = 0.05) {
    for (int i = 0; i < frames; ++i)
      world.Step(dt);
  }
  // Plays the sight having locked a target. The recorder does not change the field by itself, so
  // the lock holds for all later shots until a test sets it again.
  void Lock(GameObject* locked) { sight->fields["FrontSightTarget"] = Ref<GameObject>(locked); }
  std::vector<std::string> Shots() const { return launcher->calls; }
};

TEST_F(GameActionsTest, SetUpFindsTheSightAndLauncherAndStartsEverySystemUninstalled) {
  EXPECT_TRUE(actions->AllRight);
  EXPECT_EQ(std::get<float>(sight->fields["aimingTime"]), 1.0f);
  EXPECT_EQ(std::get<float>(sight->fields["maxTargetingDistance"]), 1500.0f);
  // front() is the first call ever recorded, so these checks look at the set-up and not at what
  // later frames added.
  EXPECT_EQ(indicators->calls.front(), "UpdateLoadingIndicators(false,false,0)");
  EXPECT_FALSE(hawkButton->activeSelf());
  EXPECT_EQ(hawkIndicator->calls.front(), "SetNormalState(false)");
  EXPECT_EQ(hawk->calls.front(), "UnlockLockSystem(false,false)");
  EXPECT_EQ(actions->lunchPointCurrent.get(), down);
}

TEST_F(GameActionsTest, MissingSightLeavesTheControllerPassive) {
  World w;
  LogCapture log;
  Scene& s = w.CreateActiveScene("MainScene");
  auto& a = s.CreateObject("GameMaster").AddComponent<GameActions>();
  w.Step(0.05);
  EXPECT_FALSE(a.AllRight);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Player"));
  // Both calls have to return early. MANPADReloaded still being true shows that the refused shot
  // did not start a reload either.
  a.Fire();
  a.StartAntiHeliTurret();
  EXPECT_TRUE(a.MANPADReloaded);
}

TEST_F(GameActionsTest, FireNeedsALockAndStartsTheReload) {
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

TEST_F(GameActionsTest, ReloadCompletesOnTheFirstFrameBeyondItsTime) {
  Lock(target);
  actions->Fire();
  // Taken from the controller itself, so the loop measures the same interval the reload does.
  // Twelve frames of 0.25 s make up the 3 s, and reaching that time exactly is not enough: it has
  // to be exceeded.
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
  // The prefix leaves the progress argument open, so any indicator update made during the pause
  // would raise the count.
  int calls = indicators->Count("UpdateLoadingIndicators(true");
  Time::SetTimeScale(0);
  // These 200 frames would be 10 s of running time, far more than the 3 s reload, so only the zero
  // scale can hold it back.
  Step(200);
  EXPECT_FALSE(actions->MANPADReloaded);
  EXPECT_EQ(indicators->Count("UpdateLoadingIndicators(true"), calls);
  Time::SetTimeScale(1);
  // 60 frames add 3 s to the 0.5 s that passed before the pause, which takes the reload past its 3
  // s.
  Step(60);
  EXPECT_TRUE(actions->MANPADReloaded);
}

TEST_F(GameActionsTest, DoubleLauncherFiresDownThenUpThenReloads) {
  actions->doubleMANPADMissiles = true;
  // The new flag has no effect until updateParams is raised and a frame has run;
  // doubleMANPADMissilesLock is the copy the controller then works from.
  actions->updateParams = true;
  Step();
  EXPECT_TRUE(actions->doubleMANPADMissilesLock);
  Lock(target);
  actions->Fire();
  EXPECT_TRUE(actions->MANPADReloaded);
  EXPECT_EQ(indicators->Last(), "UpdateLoadingIndicators(false,false,0)");  // one missile left
  actions->Fire();
  EXPECT_FALSE(actions->MANPADReloaded);
  // 70 frames are 3.5 s, enough for the 3 s reload. The third shot then leaves from the lower
  // point again, so a reload also restarts the firing order.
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
  // One missile is still loaded at this point. Switching back to single does not take it away: the
  // count stays 1, the next shot leaves from the upper point, and only that shot empties the
  // launcher and starts the reload.
  actions->doubleMANPADMissiles = false;
  actions->updateParams = true;
  Step();
  EXPECT_EQ(actions->MANPADMissilesCount, 1);
  actions->Fire();
  EXPECT_FALSE(actions->MANPADReloaded);
  EXPECT_EQ(actions->MANPADMissilesCount, 0);
  EXPECT_NE(launcher->calls[1].find("lunchPointUp"), std::string::npos);
}

TEST_F(GameActionsTest, StoreChangesTakeEffectOnlyThroughUpdateParams) {
  Lock(target);
  actions->MANPADMissileName = "Stinger";
  actions->MANPADReloadingTime = 1;
  actions->MANPADAimingTime = 0.5f;
  Step();
  // Fired with the new values already in the fields but not applied, so it must still use the old
  // missile name and the 3 s reload. That reload is left running on purpose for the second half of
  // the test.
  actions->Fire();
  EXPECT_NE(launcher->calls.back().find("\"Igla\""), std::string::npos);
  EXPECT_FLOAT_EQ(actions->MANPADReloadingTimeLock, 3.0f);
  EXPECT_EQ(std::get<float>(sight->fields["aimingTime"]), 1.0f);

  actions->updateParams = true;
  Step();
  EXPECT_FALSE(actions->updateParams);
  EXPECT_EQ(actions->MANPADMissileNameLock, "Stinger");
  EXPECT_FLOAT_EQ(actions->MANPADReloadingTimeLock, 1.0f);
  EXPECT_EQ(std::get<float>(sight->fields["aimingTime"]), 0.5f);
  EXPECT_TRUE(std::get<bool>(sight->fields["ParamsUpdate"]));
  EXPECT_EQ(select->Count("SelectLauncherByName(\"Stinger\",false)"), 1);
  // 25 frames are 1.25 s: longer than the new 1 s reload but well short of the old 3 s, so a
  // finished reload proves that the new time was used.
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
  // Space goes down one frame ahead of the button, so it is already held when the button is
  // pressed. One recorded launch shows that the pair fires once.
  input.PressKey(KeyCode::Space);
  Step();
  input.PressMouse(0);
  Step();
  EXPECT_EQ(launcher->calls.size(), 1u);
}

TEST_F(GameActionsTest, HawkWorksThenReloadsAndIgnoresPressesMeanwhile) {
  actions->StartAntiHeliTurret();
  EXPECT_EQ(hawk->Count("ActivateSystem"), 0);  // not installed yet
  actions->antiHeliTurretExist = true;
  actions->updateParams = true;
  // Installing takes effect in this frame: the button appears, the battery is unlocked, filled and
  // given its parameters. Without it the next press would be ignored like the first.
  Step();
  EXPECT_TRUE(hawkButton->activeSelf());
  EXPECT_EQ(hawk->Count("UnlockLockSystem(true,false)"), 1);
  EXPECT_EQ(hawk->Count("ReloadeMissiles(1)"), 1);
  EXPECT_EQ(hawk->Count("SetParamsToSystem(15)"), 1);

  input.PressMouse(1);
  Step();
  input.ReleaseMouse(1);
  EXPECT_EQ(hawk->Count("ActivateSystem"), 1);
  // The recorder does nothing on its own, so the test plays the battery by setting the flag. While
  // it is true the controller stays in its aiming state, here for 100 frames or 5 s, and the
  // reload time does not begin.
  hawk->working = true;
  Step(100);  // the reload waits for the end of the work
  EXPECT_EQ(hawkIndicator->Last(), "SetAimingState(true)");
  actions->StartAntiHeliTurret();
  EXPECT_EQ(hawk->Count("ActivateSystem"), 1);
  hawk->working = false;
  Step(200);  // 10 s of the 20 s reload
  EXPECT_FALSE(actions->antiHeliReloaded);
  // The argument is the share of the reload done: 10 s of 20 s gives 0.5.
  EXPECT_EQ(hawk->Last(), "ReloadeMissiles(0.5)");
  actions->StartAntiHeliTurret();
  EXPECT_EQ(hawk->Count("ActivateSystem"), 1);
  // Another 200 frames would only bring the reload to 20 s; the extra one carries it past that
  // mark.
  Step(201);
  EXPECT_TRUE(actions->antiHeliReloaded);
  EXPECT_EQ(hawkIndicator->Last(), "SetNormalState(true)");
}

TEST_F(GameActionsTest, SystemWithoutItsBatteryStaysPassive) {
  actions->radarExist = true;  // no radar in this scene
  actions->updateParams = true;
  Step();
  // The flag is accepted even though there is no object behind it, so StartRadar has to cope by
  // itself. radarReloaded staying true shows that no work or reload cycle was started.
  EXPECT_TRUE(actions->radarExistLock);
  actions->StartRadar();
  Step(5);
  EXPECT_TRUE(actions->radarReloaded);
}

}  // namespace
}  // namespace cg_test
