// MainSceneTest.cpp -- the battle scene's named objects and its five aircraft templates, each
// launched once: every part its behaviours look up is there, engines light, rotors turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/AircraftTypes.h"
#include "battle/ObjectParams.h"
#include "battle/SelectAndLaunchAircraft.h"
#include "battle/TrajectoryCreator.h"
#include "names/SceneNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/io/TempFolder.h"
#include "platform/scene/SceneManager.h"
#include "scenes/MainSceneDesign.h"
#include "scenes/Scenes.h"

namespace {

using namespace cg;

// Builds the main scene in a fresh world for each test and checks its aircraft designs in two
// states. The first test never steps the world, so it sees the scene exactly as loaded, with the
// templates still inactive. The second launches one copy of each design, flies them for two
// seconds, then damages them and looks for fire. Both loop over the same design list, so a design
// added there is checked at rest, in flight and after a hit.
struct SceneFixture {
  TempFolder data{"cg-main-scene", TempFolder::Use::AsDataFolder};  // outlives the world
  World world;
  // Takes the world by name, so it has to be declared after it: members are built in this order
  // and destroyed in reverse.
  SceneManager scenes{world};
  Scene* scene = nullptr;
  SceneFixture() {
    // Registration comes first because the load below asks for the scene by name.
    RegisterMainScene();
    EXPECT_TRUE(scenes.LoadSceneNow(names::kMainScene));
    scene = world.activeScene();
  }
};

TEST(MainScene, HasEveryObjectTheBattleLooksUpByName) {
  SceneFixture f;
  // EXPECT inside the loop lets one run report every missing path instead of stopping at the
  // first.
  for (const std::string& path : std::vector<std::string>{
           names::kGameMaster, names::kPlayer, names::Path(names::kPlayer, names::kMainCamera),
           names::kMissiles, names::kEnemyTargets,
           names::Path(names::kEnemyTargets, names::kInProgress), names::kScreenArea,
           names::Path(names::kScreenArea, names::kMainScreenParts),
           names::Path(names::kScreenArea, names::kMainScreenParts, names::kTargetFrames),
           names::Path(names::kScreenArea, names::kEnemySideText), "Terrain", "Capital"})
    EXPECT_NE(f.scene->Find(path), nullptr) << path;
  GameObject* master = f.scene->Find(names::kGameMaster);
  // These are looked up by class name as text, so renaming a class also means changing its string
  // here.
  for (const char* cls : {"GameActions", "EnemyActions", "StartGameActions"})
    EXPECT_NE(master->GetComponent(cls), nullptr) << cls;
  GameObject* enemies = f.scene->Find(names::kEnemyTargets);
  EXPECT_NE(enemies->GetComponent<SelectAndLaunchAircraft>(), nullptr);
  for (const AircraftDesign& d : AircraftDesigns()) {
    GameObject* container = enemies->FindChild(d.container);
    ASSERT_NE(container, nullptr) << d.container;
    EXPECT_FALSE(container->activeSelf());  // templates neither fly nor draw
    auto* params = container->GetComponent<ObjectParams>();
    ASSERT_NE(params, nullptr);
    // The aircraft's name is read from the container's own parameters, so this also proves that
    // they point at a real child.
    GameObject* aircraft = container->FindChild(params->ObjectWithSphereName);
    ASSERT_NE(aircraft, nullptr) << d.container;
    EXPECT_FALSE(AircraftCodeOf(aircraft->name()).empty()) << aircraft->name();
    for (const char* child : {names::kSphere, names::kRotorSound, names::kFallExplosionSound})
      EXPECT_NE(aircraft->FindChild(child), nullptr) << d.container << " " << child;
    EXPECT_NE(container->FindChild(names::Path(names::kCheckPoints, names::kCH_0)), nullptr);
    EXPECT_NE(container->FindChild(names::Path(names::kCheckPoints, names::kCH_0_1)), nullptr);
    auto* path = aircraft->GetComponent<TrajectoryCreator>();
    ASSERT_NE(path, nullptr);
    // One speed per leg between neighbouring checkpoints: 5 points need 4 speeds. Adding one on
    // the left, rather than subtracting on the right, keeps an empty checkpoint list from wrapping
    // the unsigned size.
    EXPECT_EQ(path->speeds.size() + 1, path->checkPoints.size()) << d.container;
    // The path stores its controller's class name as text; a component of that class must sit on
    // the same object.
    EXPECT_NE(aircraft->GetComponent(path->NameAircraftContro), nullptr) << d.container;
    // Every checkpoint after the entry leg is high enough for the sight.
    for (const auto& point : path->checkPoints)
      EXPECT_GT(point->transform().position().y, 100.0f) << d.container;
  }
}

TEST(MainScene, EveryTemplateFliesWithItsPartsFound) {
  SceneFixture f;
  // Must exist before the launches, since the check for missing parts reads the lines logged
  // during them.
  LogCapture log;
  f.world.Step(1.0 / 60.0);
  auto* launcher = f.scene->Find(names::kEnemyTargets)->GetComponent<SelectAndLaunchAircraft>();
  for (const AircraftDesign& d : AircraftDesigns())
    launcher->CopyAndMoveObjectByName(d.container);
  // 120 frames of 1/60 s give two seconds of flight, which the checkpoint and rotor checks below
  // rely on.
  for (int i = 0; i < 120; ++i)
    f.world.Step(1.0 / 60.0);
  // Every part the type behaviours look up below their parts object is there.
  for (const auto& line : log.lines())
    EXPECT_EQ(line.text.find("_Parts"), std::string::npos) << line.text;
  GameObject* inProgress = f.scene->Find(names::Path(names::kEnemyTargets, names::kInProgress));
  ASSERT_GE(inProgress->childCount(), 5u);
  for (const AircraftDesign& d : AircraftDesigns()) {
    // A launched copy keeps its container's name, but is found under the in-progress object rather
    // than beside the template.
    GameObject* copy = inProgress->FindChild(d.container);
    ASSERT_NE(copy, nullptr) << d.container;
    GameObject* aircraft = copy->FindChild(d.aircraft);
    auto* path = aircraft->GetComponent<TrajectoryCreator>();
    EXPECT_TRUE(path->secuencyIsPlaying) << d.container;
    // Index 0 is the start, so at least 1 means the aircraft has moved on along its path.
    EXPECT_GE(path->currentControlPoint, 1);
    EXPECT_FALSE(aircraft->FindChild(names::kRotorSound)->GetComponent<AudioSource>()->mute);
    GameObject* parts = aircraft->FindChild(d.parts);
    ASSERT_NE(parts, nullptr);
    // Engines and rotors differ by type, so each of these checks applies only where the part is
    // found.
    if (GameObject* engine =
            parts->FindChild(names::Path(names::kEngines, names::kRocketTail_old))) {
      EXPECT_TRUE(engine->activeSelf()) << d.container;  // jets light their flames
    }
    // Any rotation other than identity counts as turning; the angle itself is not checked.
    if (GameObject* rotor = parts->FindChild(names::kMainRotor)) {
      EXPECT_NE(rotor->transform().localRotation, Quaternion::identity());
    }
    if (GameObject* rotor = parts->FindChild(names::Path(names::kRotors, names::kRotUpCenter))) {
      EXPECT_NE(rotor->transform().localRotation, Quaternion::identity());
    }
    EXPECT_FALSE(parts->FindChild(names::kFire)->activeSelf());
    // Damage comes last, once the undamaged state has been checked with its fire off.
    path->SetDamage(10000.0f);
  }
  // Two frames let the damage show before the fire is checked; every aircraft was hit in the loop
  // above, so they share these frames.
  f.world.Step(1.0 / 60.0);
  f.world.Step(1.0 / 60.0);
  for (const AircraftDesign& d : AircraftDesigns()) {
    GameObject* parts =
        inProgress->FindChild(d.container)->FindChild(d.aircraft)->FindChild(d.parts);
    EXPECT_TRUE(parts->FindChild(names::kFire)->activeSelf()) << d.container;
  }
}

}  // namespace
