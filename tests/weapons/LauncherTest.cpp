// LauncherTest.cpp -- launcher selection, shoulder shots and battery rail slots.
#include <gtest/gtest.h>

#include "names/SceneNames.h"
#include "platform/core/Log.h"
#include "tests/weapons/WeaponsFixture.h"
#include "weapons/SelectAndLaunchRocket.h"
#include "weapons/SelectLauncherControl.h"
#include "weapons/StingerControl.h"
#include "weapons/TargetIndicator.h"

namespace cg_test {

// A rail missile: only the members the launcher contract names.
class RailMissile : public Behaviour {
  CG_COMPONENT(RailMissile)
 public:
  Ref<GameObject> FrontSightTarget;
  Ref<GameObject> lunchPoint;
  bool LaunchRocket = false;
  // Counts the calls instead of spawning anything, so the rail test can tell a call that is still
  // pending (0) from one that ran exactly once (1).
  int spawned = 0;
  void SpawnRocket() { ++spawned; }
};
// RailMissile exists only in this test, so the launcher cannot name its type and depends on these
// reflected names. Renaming a member here breaks the launcher's access to it.
CG_REFLECT(RailMissile, CG_FIELD(FrontSightTarget), CG_FIELD(lunchPoint), CG_FIELD(LaunchRocket),
           CG_OP(SpawnRocket))

namespace {

// The launcher sits on the parent of its templates, next to the InProgress object that receives
// fired missiles. Only Stinger and HAWKMissile templates are created; the missing-template test
// relies on there being no Igla.
struct LauncherTest : ::testing::Test {
  WeaponsFixture f;
  LogCapture log;
  GameObject* missiles = nullptr;
  SelectAndLaunchRocket* launcher = nullptr;
  void SetUp() override {
    missiles = &f.scene->CreateObject(names::kMissiles);
    missiles->transform().SetPosition({10, 0, 0});
    launcher = &missiles->AddComponent<SelectAndLaunchRocket>();
    f.MissileTemplate(names::kStinger, missiles);
    missiles->AddChild(names::kHAWKMissile).AddComponent<RailMissile>();
    missiles->AddChild(names::kInProgress);
  }
};

// Each selection must leave one launcher active, and inside it one of the two models. The sight
// gets the tones of the selected launcher, not of the other one.
TEST_F(LauncherTest, SelectsTheLauncherModelAndWiresItsTonesIntoTheSight) {
  GameObject& camera = f.scene->CreateObject(names::kMainCamera);
  auto& sight = camera.AddComponent<TargetIndicator>();
  GameObject& root = f.scene->CreateObject(names::kMissileLaunchers);
  auto& select = root.AddComponent<SelectLauncherControl>();
  select.mainCameraGO = &camera;
  // Both launchers get the same children: a Sounds object with the two tones, a model with the
  // plain name and one with the double suffix. The selection finds them by these names.
  for (std::string name : {names::kIgla, names::kStinger}) {
    GameObject& l = root.AddChild(name + "Launcher");
    GameObject& sounds = l.AddChild(names::kSounds);
    sounds.AddChild(names::kSerchingTargetSound);
    sounds.AddChild(names::kTargetFoundedSound);
    l.AddChild(name);
    l.AddChild(name + names::kDoubleSuffix);
  }
  f.Step();
  GameObject* stinger = root.FindChild(names::kStingerLauncher);
  GameObject* igla = root.FindChild(names::kIglaLauncher);

  // The second argument picks the double model: true shows StingerDouble and hides the single
  // Stinger, false does the reverse, as the Igla selection below checks.
  select.SelectLauncherByName(names::kStinger, true);
  EXPECT_TRUE(stinger->activeSelf());
  EXPECT_FALSE(igla->activeSelf());
  EXPECT_FALSE(stinger->FindChild(names::kStinger)->activeSelf());
  EXPECT_TRUE(stinger->FindChild("StingerDouble")->activeSelf());
  EXPECT_EQ(sight.AimingSound.get(),
            stinger->FindChild(names::Path(names::kSounds, names::kSerchingTargetSound)));
  EXPECT_EQ(sight.AimedSound.get(),
            stinger->FindChild(names::Path(names::kSounds, names::kTargetFoundedSound)));

  select.SelectLauncherByName(names::kIgla, false);
  EXPECT_TRUE(igla->activeSelf());
  EXPECT_FALSE(stinger->activeSelf());
  EXPECT_TRUE(igla->FindChild(names::kIgla)->activeSelf());
  EXPECT_FALSE(igla->FindChild("IglaDouble")->activeSelf());

  select.SelectLauncherByName("Verba", false);  // any other name is the Stinger
  EXPECT_TRUE(stinger->activeSelf());
  EXPECT_FALSE(igla->activeSelf());
}

TEST_F(LauncherTest, FiresACopyUnderInProgressWithTheContractFields) {
  TrajectoryCreator& target = f.AddTarget("MI-8", {0, 500, 2000});
  GameObject& point = f.scene->CreateObject("lunchPointDown");
  point.transform().SetPosition({0, 500, 0});
  // The copy is checked before any frame runs, so the call itself must create it and fill in its
  // target, launch point and launch request. The launch proper takes the following step.
  launcher->SelectAndLaunchMissileByName(names::kStinger, &target.gameObject(), &point);
  GameObject* inProgress = missiles->FindChild(names::kInProgress);
  // This must stop the test on failure, because GetChild(0) on the next line needs a child.
  ASSERT_EQ(inProgress->childCount(), 1u);
  auto* m = inProgress->GetChild(0)->GetComponent<StingerControl>();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->LaunchRocket);
  EXPECT_EQ(m->FrontSightTarget.get(), &target.gameObject());
  EXPECT_EQ(m->lunchPoint.get(), &point);
  f.Step();
  EXPECT_TRUE(m->isLaunched);
  // Flight time starts at 0 in the launch frame: the motor's 30 units/s already move it.
  EXPECT_NEAR(m->transform().position().z, 30.0f * static_cast<float>(f.dt), 1e-4);
  EXPECT_FLOAT_EQ(m->transform().position().y, 500.0f);
  // The template itself never flies.
  EXPECT_FALSE(missiles->FindChild(names::kStinger)->GetComponent<StingerControl>()->isLaunched);
}

TEST_F(LauncherTest, MissingTemplateOrInProgressLeavesTheSceneAsItWas) {
  // The template lookup fails first, so the null target and launch point play no part in this
  // warning.
  launcher->SelectAndLaunchMissileByName(names::kIgla, nullptr, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Target object not found: Igla"));

  // Removed at once rather than at the end of a frame, so that both the object count and the
  // launch below already see it gone.
  f.scene->DestroyImmediate(missiles->FindChild(names::kInProgress));
  std::size_t before = f.scene->objectCount();
  launcher->SelectAndLaunchMissileByName(names::kStinger, nullptr, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "InProgress object not found."));
  // A frame passes before counting, so that a copy created or removed late would also show up in
  // the total.
  f.Step();
  EXPECT_EQ(f.scene->objectCount(), before);
}

TEST_F(LauncherTest, RailSlotsLoadFireAndUnload) {
  GameObject& holder = f.scene->CreateObject(names::kRocketHandler);
  GameObject& spawnPoint = f.scene->CreateObject("Spawn2");
  // The slot name is the template name, an underscore and the slot number, so HAWKMissile in slot
  // 2 becomes HAWKMissile_2 under the holder. Unloading and firing address the missile by the same
  // name and number.
  launcher->SelectAndSpawnMissileByName(names::kHAWKMissile, 2, &holder, &spawnPoint);
  GameObject* rail = holder.FindChild("HAWKMissile_2");
  ASSERT_NE(rail, nullptr);
  auto* missile = rail->GetComponent<RailMissile>();
  EXPECT_EQ(missile->lunchPoint.get(), &spawnPoint);
  EXPECT_EQ(missile->spawned, 0);  // deferred to the next frame
  // Two frames rather than one: the count must reach 1 and stay there, so a call repeated each
  // frame would fail.
  f.Step(2);
  EXPECT_EQ(missile->spawned, 1);

  // Slot 1 was never loaded, and the null holder below names no slot at all. Both calls may only
  // warn, since slot 2 has to stay loaded for the shot that follows.
  launcher->SelectAndDestroyMissileByName(names::kHAWKMissile, 1, &holder);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Target object not found: HAWKMissile_1"));
  launcher->SelectAndDestroyMissileByName(names::kHAWKMissile, 2, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "MissileParent object empty."));

  GameObject& target = f.scene->CreateObject("Target");
  // Firing from a slot moves the loaded missile itself instead of copying a template, so the
  // pointers taken at loading stay valid and the parent changes within the call.
  launcher->SelectAndLaunchMissileByNameFromExtraPlace(&holder, names::kHAWKMissile, 2, &target);
  EXPECT_EQ(rail->parent(), missiles->FindChild(names::kInProgress));
  EXPECT_TRUE(missile->LaunchRocket);
  EXPECT_EQ(missile->FrontSightTarget.get(), &target);
  EXPECT_EQ(missile->lunchPoint.get(), &spawnPoint);  // given at loading, untouched

  // Loaded and unloaded within one frame, while the deferred SpawnRocket is still pending. The
  // step then has to deal with both and leave no slot 3 behind.
  launcher->SelectAndSpawnMissileByName(names::kHAWKMissile, 3, &holder, &spawnPoint);
  launcher->SelectAndDestroyMissileByName(names::kHAWKMissile, 3, &holder);
  f.Step();
  EXPECT_EQ(holder.FindChild("HAWKMissile_3"), nullptr);

  // A null holder is reported as "not found" when loading but as "empty" when unloading, so the
  // two messages are not interchangeable.
  launcher->SelectAndSpawnMissileByName(names::kHAWKMissile, 4, nullptr, &spawnPoint);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "MissileParent object not found."));
}

}  // namespace
}  // namespace cg_test
