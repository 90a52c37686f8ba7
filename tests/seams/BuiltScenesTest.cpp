// BuiltScenesTest.cpp -- every scene of the game, built as the program builds it, against the
// names its code reaches it by.
//
// The scene builders and the behaviours meet by name: a behaviour finds its collaborators by
// object names and paths (names/SceneNames.h) before its first frame, a button calls an
// operation by name, and the classes on the objects are found by class name. None of these
// fails to compile when it is wrong; here every one of them is checked against the built scenes:
// a building that logs an error (a binding to an operation that does not exist), a look-up
// that finds nothing, or a class registered under another name fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "battle/AirCraftSpawnControl.h"
#include "battle/AircraftTypes.h"
#include "battle/IL76Control.h"
#include "battle/KA52Control.h"
#include "battle/MI8Control.h"
#include "battle/MIG31Control.h"
#include "battle/ObjectParams.h"
#include "battle/SelectAndLaunchAircraft.h"
#include "battle/TU160Control.h"
#include "battle/TrajectoryCreator.h"
#include "menus/SettingsControl.h"
#include "names/SceneNames.h"
#include "online/TableControl.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/io/TempFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRegistry.h"
#include "presentation/FarPanelBlinking.h"
#include "progress/AirCraftScoreCellControl.h"
#include "progress/LeftToSaveContainer.h"
#include "progress/MoneyVisualisation.h"
#include "scenes/AllTypes.h"
#include "scenes/Scenes.h"
#include "scenes/StartMenuOnline.h"
#include "scenes/StartMenuScene.h"
#include "weapons/FrameLODSelect.h"
#include "weapons/HAWKAllSystemsControl.h"
#include "weapons/HAWKHorVertRotControl.h"
#include "weapons/HAWKMissileControl.h"
#include "weapons/HAWKNavigationControl.h"
#include "weapons/HAWKSpawnDestroymissilesInCheckpoints.h"
#include "weapons/HAWKSystemControl.h"
#include "weapons/IglaControl.h"
#include "weapons/RadarAllSystemsControl.h"
#include "weapons/RadarSystemControl.h"
#include "weapons/RocketLoadingIndicatorControl.h"
#include "weapons/S300AllSystemsControl.h"
#include "weapons/S300MissileControl.h"
#include "weapons/S300SpawnDestroymissilesInCheckpoints.h"
#include "weapons/S300SystemControl.h"
#include "weapons/SelectAndLaunchRocket.h"
#include "weapons/SelectLauncherControl.h"
#include "weapons/SetTargetFrame.h"
#include "weapons/StingerControl.h"
#include "weapons/TargetFrameContloller.h"

namespace cg_test {
namespace {

using namespace cg;

// One scene built into its own world; the errors logged while it was built.
struct BuiltScene {
  // Members are destroyed from last to first, so the scene manager goes before the world it was
  // given, and the data folder goes last.
  TempFolder data{"cg-built-scenes", TempFolder::Use::AsDataFolder};  // outlives the world
  World world;
  SceneManager scenes{world};
  // Points into the world and owns nothing, so it is valid only as long as this BuiltScene. The
  // tests that walk the scene check it for null first.
  Scene* scene = nullptr;
  // Only lines at Error level are kept here; warnings and other lines do not count against a
  // scene.
  std::vector<std::string> errors;

  // A failed load is recorded with EXPECT rather than ASSERT, because gtest's fatal assertions
  // return from the enclosing function and cannot be used in a constructor. Construction therefore
  // goes on after a failure, and it is left to each test to stop on a null scene.
  explicit BuiltScene(const std::string& name) {
    // The capture must exist before the load, or errors logged during building would be missed. It
    // ends with the constructor, so nothing logged later in a test reaches the errors list.
    LogCapture log;
    EXPECT_TRUE(scenes.LoadSceneNow(name)) << name;
    scene = world.activeScene();
    for (const LogLine& line : log.lines())
      if (line.level == LogLevel::Error) errors.push_back(line.text);
  }
};

// Registers the types and scenes before asking the registry for names, so a test that loops over
// this list needs no registration of its own. Several tests call it in one process, so both
// registrations have to bear being repeated.
std::vector<std::string> AllSceneNames() {
  RegisterAllTypes();
  RegisterAllScenes();
  return SceneRegistry::Names();
}

// Every object of the scene, inactive ones and templates too, parents first.
void EachObject(const Scene& scene, const std::function<void(const GameObject&)>& visit) {
  // A plain lambda cannot name itself, so the recursion goes through a std::function captured by
  // reference. That reference is good only until EachObject returns; the walk must not be stored
  // or run later.
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    // Visiting before descending is what gives the parents-first order.
    visit(o);
    for (const auto& child : o.children())
      walk(*child);
  };
  for (const auto& root : scene.roots())
    walk(*root);
}

// Whether an object stands at `path` ("a/b/c"), active or not: a root named "a" with the rest
// below it. A behaviour that finds it before its first frame also needs it active; that is what
// its own error says, which the scenario tests see.
bool Resolves(const Scene& scene, std::string_view path) {
  // For "a/b/c" the slash is at 1, the root is "a" and the rest handed to FindChild is "b/c". With
  // no slash, find gives npos, substr keeps the whole path as the root name, and a root of that
  // name is enough.
  const std::size_t slash = path.find('/');
  const std::string_view root = path.substr(0, slash);
  for (const auto& r : scene.roots()) {
    if (r->name() != root) continue;
    // The test for npos has to come first: npos + 1 wraps to 0, which would search for the whole
    // path below the root. A root that lacks the rest does not end the search, since another root
    // may bear the same name.
    if (slash == std::string_view::npos || r->FindChild(path.substr(slash + 1))) return true;
  }
  return false;
}

using names::Path;

// What each scene's behaviours (and the bot) find by path from the scene's roots.
struct SceneLookups {
  // A pointer, not a copy, so it must refer to a constant that outlives the table.
  const char* scene;
  std::vector<std::string> paths;
};
// Gives one row for each scene whose code finds things from the roots. A new look-up of that kind
// has to be added here by hand, as nothing derives these lists from the behaviours themselves.
std::vector<SceneLookups> SceneWideLookups() {
  using namespace names;
  const std::string screen = Path(kScreenArea, kMainScreenParts);
  const std::string turrets = kTurretsSystem;
  // Shared by the battle and the start menu, which both append it below; a path added here is
  // required of both scenes.
  std::vector<std::string> settings = {
      Path(kGameSetttings, kGameSaveLoad), Path(kGameSetttings, kSettingsControl),
      Path(kGameSetttings, kFPScontrol), Path(kSceneLoading, kLoadingScreen)};
  std::vector<std::string> battle = {
      kGameMaster,
      Path(kPlayer, kMainCamera),
      kMissiles,
      Path(kEnemyTargets, kInProgress),
      Path(screen, kTargetFrames),
      Path(screen, kStoreButton),
      Path(screen, kPauseButton),
      Path(kScreenArea, kPausePanel, kMenuButton),
      Path(kScreenArea, kStorePanel, kHeader, kCloseButton),
      Path(kScreenArea, kBriefing),
      Path(kScreenArea, kEnemySideText),
      Path(turrets, kHAWK_one, kCart),
      Path(turrets, kS300_one, kS300_Redy),
      kAudioControl,
      kSky,
  };
  battle.insert(battle.end(), settings.begin(), settings.end());
  using M = StartMenuPaths;
  using O = StartMenuOnlinePaths;
  // The M paths stand on their own from a root, while most O names are relative to a panel and are
  // joined to it with Path. O::newsDriver is the exception and is looked up as it is.
  std::vector<std::string> menu = {M::screen,
                                   M::buttons,
                                   M::newBattle,
                                   M::continueBattle,
                                   M::settings,
                                   M::quit,
                                   M::settingsWindow,
                                   M::settingsOk,
                                   M::money,
                                   M::version,
                                   M::profileCard,
                                   M::leaderboard,
                                   M::newsBox,
                                   M::registrationPanel,
                                   M::sceneControl,
                                   M::netControl,
                                   O::newsDriver,
                                   Path(M::registrationPanel, O::regLogPanel),
                                   Path(M::registrationPanel, O::registrationName),
                                   Path(M::registrationPanel, O::registrationOk),
                                   Path(M::registrationPanel, O::loginName),
                                   Path(M::registrationPanel, O::loginGameId),
                                   Path(M::registrationPanel, O::loginOk),
                                   Path(M::registrationPanel, O::warning),
                                   Path(M::registrationPanel, O::warningText),
                                   Path(M::registrationPanel, O::blockPanel),
                                   Path(M::profileCard, O::profileId),
                                   Path(M::profileCard, O::profileName),
                                   Path(M::profileCard, O::profileScore),
                                   Path(M::profileCard, O::profileCopy),
                                   Path(M::leaderboard, O::rows),
                                   Path(M::newsBox, O::messageBox),
                                   kAudioControl,
                                   kMainCamera};
  menu.insert(menu.end(), settings.begin(), settings.end());
  // The start scene is held only to its loading screen, not to the shared settings paths. A scene
  // without a row here is skipped by the root look-up test, though the other tests that loop over
  // AllSceneNames still build it.
  return {{kMainScene, battle},
          {kStartMenu, menu},
          {kStartScene, {Path(kSceneLoading, kLoadingScreen)}}};
}

// What a behaviour finds below its own object: for every object carrying the class, in every
// scene, templates included, each path must resolve.
struct ChildLookups {
  // The address of the TypeInfo this returns is compared with that of a component's own type, so a
  // row matches the exact class and not classes derived from it.
  const TypeInfo& (*type)();
  // Takes the component because some paths depend on the holder: ObjectParams names its sphere's
  // parent in a field, and the loading indicator's list depends on where it stands.
  std::function<std::vector<std::string>(const Component&)> paths;
};
// For classes whose holders all look for the same names. The arguments are turned into strings at
// once and the returned function keeps its own copy, so it may outlive the local strings passed
// in.
template <class... P>
std::function<std::vector<std::string>(const Component&)> Fixed(P... paths) {
  std::vector<std::string> list = {std::string(paths)...};
  return [list](const Component&) { return list; };
}
// The missiles share every part name but that of the body. For the S300 missile the body is
// kSA_10, not the kS300Missile name by which SelectAndLaunchRocket finds the missile.
std::vector<std::string> MissileParts(std::string_view body) {
  using namespace names;
  return {kAimPoint,   std::string(body),   kRocketFire,
          kRocketTail, kWFX_ExplosiveSmoke, kLaunchSound};
}
// Puts the aircraft type's own parts path before each name, so kFire becomes that path, a slash
// and kFire. The list is taken by value and rewritten in place, leaving the caller's strings
// alone.
std::vector<std::string> TypeParts(AircraftKind kind, std::vector<std::string> below) {
  for (std::string& part : below)
    part = Path(AircraftTypeOf(kind).parts, part);
  return below;
}
std::vector<ChildLookups> BehaviourLookups() {
  using namespace names;
  // The way down to the part that turns vertically; the HAWK rotation row uses it as it is, and
  // the spawn point row goes one step further, to the rocket handler.
  const std::string turret = Path(kHorisontalRotContainer, kHorisontalRot, kVerticalRotContainer);
  const std::string handler = Path(turret, kRocketHandler);
  // The MIG31 row needs only the first tail, the IL76 and TU160 rows both. The lambdas capture the
  // array by copy because they run after this function has returned.
  const std::string jetEngines[] = {Path(kEngines, kRocketTail_old),
                                    Path(kEngines, kRocketTail_old_2)};
  // Five paths for each launcher: the launcher itself, its two target sounds, the missile, and the
  // missile's double, whose name is the missile's with kDoubleSuffix added.
  auto launcherParts = [](std::string_view launcher, std::string_view missile) {
    const std::string sounds = Path(launcher, kSounds);
    return std::vector<std::string>{std::string(launcher), Path(sounds, kSerchingTargetSound),
                                    Path(sounds, kTargetFoundedSound), Path(launcher, missile),
                                    Path(launcher, std::string(missile) + kDoubleSuffix)};
  };
  return {
      {&AirCraftSpawnControl::StaticType, Fixed(kCH_0, kCH_0_1)},
      {&ObjectParams::StaticType,
       [](const Component& c) {
         // The cast holds because the test calls a row's function only with a component whose type
         // is that row's type. Anyone else calling it must check the type first.
         const auto& params = static_cast<const ObjectParams&>(c);
         return std::vector<std::string>{kCheckPoints, Path(params.ObjectWithSphereName, kSphere)};
       }},
      {&TrajectoryCreator::StaticType, Fixed(kRotorSound, kFallExplosionSound)},
      {&SelectAndLaunchAircraft::StaticType,
       [](const Component&) {
         // Built from kAircraftTypes, so the container of an aircraft added to that table is
         // checked with no change here.
         std::vector<std::string> list = {kInProgress};
         for (const AircraftType& type : kAircraftTypes)
           list.emplace_back(type.container);
         return list;
       }},
      {&MI8Control::StaticType,
       [](const Component&) {
         return TypeParts(AircraftKind::Mi8, {kFire, kMainRotor, kSecRotor});
       }},
      {&KA52Control::StaticType,
       [](const Component&) {
         return TypeParts(AircraftKind::Ka52, {kFire, kHittedSmoke, Path(kRotors, kRotUpCenter),
                                               Path(kRotors, kRotDownCenter)});
       }},
      {&MIG31Control::StaticType,
       [jetEngines](const Component&) {
         return TypeParts(AircraftKind::Mig31, {kFire, jetEngines[0]});
       }},
      {&IL76Control::StaticType,
       [jetEngines](const Component&) {
         return TypeParts(AircraftKind::Il76, {kFire, jetEngines[0], jetEngines[1]});
       }},
      {&TU160Control::StaticType,
       [jetEngines](const Component&) {
         return TypeParts(AircraftKind::Tu160, {kFire, jetEngines[0], jetEngines[1]});
       }},
      {&SelectAndLaunchRocket::StaticType,
       Fixed(kInProgress, kIgla, kStinger, kHAWKMissile, kS300Missile)},
      {&IglaControl::StaticType, [](const Component&) { return MissileParts(kIgla); }},
      {&StingerControl::StaticType, [](const Component&) { return MissileParts(kStinger); }},
      {&HAWKMissileControl::StaticType,
       [](const Component&) { return MissileParts(kHAWKMissile); }},
      {&S300MissileControl::StaticType, [](const Component&) { return MissileParts(kSA_10); }},
      {&SelectLauncherControl::StaticType,
       [launcherParts](const Component&) {
         // One behaviour finds the parts of both launchers, so any holder must have all ten paths
         // below it.
         std::vector<std::string> list = launcherParts(kIglaLauncher, kIgla);
         for (std::string& p : launcherParts(kStingerLauncher, kStinger))
           list.push_back(p);
         return list;
       }},
      {&SetTargetFrame::StaticType, Fixed(kTargetFrame, kInProgress)},
      {&TargetFrameContloller::StaticType, Fixed(kFrame, Path(kFrame, kTargetName))},
      {&FrameLODSelect::StaticType, Fixed(kFrameLOD0, kFrameLOD1, kFrameLOD2)},
      // The missile symbols' "Background" shows under a reload; the loading screen's bar has
      // none, since the loader always asks it hidden.
      {&RocketLoadingIndicatorControl::StaticType,
       [](const Component& c) {
         std::vector<std::string> list = {kRocketLoadingIndicator, kRocketIndicator};
         // Searching backwards from position 0 can match only at the start, so this asks whether
         // the holder's path begins with kScreenArea.
         if (c.gameObject().path().rfind(kScreenArea, 0) == 0)
           list.push_back(Path(kRocketLoadingIndicator, kBackground));
         return list;
       }},
      {&HAWKAllSystemsControl::StaticType, Fixed(kHAWK_one, kHAWK_two)},
      {&HAWKSystemControl::StaticType, Fixed(kCart)},
      {&HAWKHorVertRotControl::StaticType, Fixed(kHorisontalRotContainer, turret, kRotationSound)},
      {&HAWKNavigationControl::StaticType, Fixed(kRotationSound)},
      {&HAWKSpawnDestroymissilesInCheckpoints::StaticType,
       Fixed(Path(handler, kSpawnPointLeft), Path(handler, kSpawnPointCenter),
             Path(handler, kSpawnPointRight))},
      {&S300AllSystemsControl::StaticType, Fixed(kS300_one, kS300_two)},
      {&S300SystemControl::StaticType, Fixed(kS300_Redy)},
      {&S300SpawnDestroymissilesInCheckpoints::StaticType,
       Fixed(Path(kSpawnPoints, kSpawnPointOne), Path(kSpawnPoints, kSpawnPointTwo),
             Path(kSpawnPoints, kSpawnPointThree), Path(kSpawnPoints, kSpawnPointFour))},
      {&RadarAllSystemsControl::StaticType, Fixed(kRadarTrack)},
      {&RadarSystemControl::StaticType, Fixed(kComandCenter, kAntena, kTrack)},
      {&AirCraftScoreCellControl::StaticType,
       Fixed(Path(kAirCraft_Parts, kAIRCRAFT_Count), Path(kAirCraft_Parts, kAIRCRAFT_Count_Change),
             Path(kUNKNOWN_Parts, kFrontText))},
      {&MoneyVisualisation::StaticType, Fixed(kMoney_Count, kMoney_Count_Change)},
      {&LeftToSaveContainer::StaticType, Fixed(kText)},
      {&FarPanelBlinking::StaticType, Fixed(kFarPanel2)},
  };
}

// Look-ups that start from somewhere other than the behaviour's own object.
TEST(BuiltScenes, LookUpsFromElsewhereResolve) {
  // The names are made into std::string first so that the braces form a list of one type that
  // BuiltScene accepts.
  for (const std::string& name : {std::string(names::kMainScene), std::string(names::kStartMenu)}) {
    SCOPED_TRACE(name);
    RegisterAllTypes();
    RegisterAllScenes();
    BuiltScene built(name);
    ASSERT_NE(built.scene, nullptr);
    // SettingsControl finds the frame counter beside it.
    for (SettingsControl* settings : built.scene->FindObjectsOfType<SettingsControl>(true))
      EXPECT_NE(settings->gameObject().parent()->FindChild(names::kFPScontrol), nullptr);
    // The leaderboard fills copies of its row template, child by child.
    for (TableControl* table : built.scene->FindObjectsOfType<TableControl>(true)) {
      // Checked before it is followed on the next line. A fatal failure here leaves the whole
      // test, so the remaining tables and scenes go unchecked in that run.
      ASSERT_TRUE(table->playerRowContainet);
      GameObject* row = table->playerRowContainet->FindChild(names::kPlayerScoreRow);
      ASSERT_NE(row, nullptr);
      for (const char* child :
           {names::kPoseText, names::kNameText, names::kScoreText, names::kBackGround})
        EXPECT_NE(row->FindChild(child), nullptr) << child;
    }
  }
}

TEST(BuiltScenes, BuildingLogsNoError) {
  ::setenv("CAPITALGUARD_SERVER_URL", "http://127.0.0.1:1", 1);  // no server answers
  for (const std::string& name : AllSceneNames()) {
    BuiltScene built(name);
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list. It shows the first error alone; later ones may follow from it.
    EXPECT_TRUE(built.errors.empty()) << name << ": " << built.errors.front();
  }
  ::unsetenv("CAPITALGUARD_SERVER_URL");
}

TEST(BuiltScenes, EveryPathTheCodeFindsFromTheRootsResolves) {
  for (const SceneLookups& lookups : SceneWideLookups()) {
    SCOPED_TRACE(lookups.scene);
    // The scene names come from the table and not from AllSceneNames, so the registration has to
    // be done here for the test to work when run by itself.
    RegisterAllTypes();
    RegisterAllScenes();
    BuiltScene built(lookups.scene);
    ASSERT_NE(built.scene, nullptr);
    // EXPECT lets the loop go on, so one run lists every missing path of the scene.
    for (const std::string& path : lookups.paths)
      EXPECT_TRUE(Resolves(*built.scene, path)) << path;
  }
}

TEST(BuiltScenes, EveryPathABehaviourFindsBelowItsObjectResolves) {
  const std::vector<ChildLookups> table = BehaviourLookups();
  // Counts, row for row with the table, the components met of each class over all scenes.
  std::vector<int> holders(table.size(), 0);
  for (const std::string& name : AllSceneNames()) {
    BuiltScene built(name);
    ASSERT_NE(built.scene, nullptr) << name;
    EachObject(*built.scene, [&](const GameObject& o) {
      for (const auto& c : o.components()) {
        for (std::size_t i = 0; i < table.size(); ++i) {
          // Type identity is the address of the TypeInfo, not its name; the test of registered
          // names below relies on the same rule.
          if (&c->Type() != &table[i].type()) continue;
          // Counted before the paths are checked, so a class with a broken path fails for that
          // path and not also as unheld.
          ++holders[i];
          for (const std::string& path : table[i].paths(*c))
            EXPECT_NE(o.FindChild(path), nullptr)
                << c->Type().name() << " on " << o.path() << " finds " << path;
        }
      }
    });
  }
  // Runs after the last scene, since a class may stand in only one of them. Without it, a row
  // whose class is no longer used would check nothing and still pass.
  for (std::size_t i = 0; i < table.size(); ++i)
    EXPECT_GT(holders[i], 0) << table[i].type().name()
                             << ": no scene holds the class, so the table is out of date";
}

// Goes from each component's type to its name and back through the registry, expecting the very
// same TypeInfo. A class never registered and one whose name leads to another class both fail.
TEST(BuiltScenes, EveryClassOnTheScenesObjectsIsRegisteredUnderItsName) {
  ::setenv("CAPITALGUARD_SERVER_URL", "http://127.0.0.1:1", 1);  // no server answers
  // AllSceneNames also registers the types, which must happen before the look-ups in the registry
  // below.
  for (const std::string& name : AllSceneNames()) {
    SCOPED_TRACE(name);
    BuiltScene built(name);
    ASSERT_NE(built.scene, nullptr);
    EachObject(*built.scene, [](const GameObject& o) {
      for (const auto& c : o.components())
        EXPECT_EQ(TypeRegistry::Find(c->Type().name()), &c->Type())
            << c->Type().name() << " on " << o.path();
    });
  }
  ::unsetenv("CAPITALGUARD_SERVER_URL");
}

}  // namespace
}  // namespace cg_test
