// gallery.cpp -- `capitalguard-gallery DIR`: renders the game's stills at 1280x720 into DIR
// (briefing, an aircraft near, a launch, a burst, a burning fall, a wreck, the capital behind,
// the panels, dusk and night), on the window backend; SDL's offscreen driver needs no display.
// DIR/small holds half-size copies. `--level N` (0 "Low" .. 3 "Ultra") draws every still at that
// graphics level as the settings window applies it (its render resolution and far clip too);
// without it, at the level the battle's save gives, at the window's full resolution.
// DIR/screens holds every screen of the game (menu, settings, registration, loading, briefing,
// battle, pause, store and a store page) at a phone held upright (720x1280), a 4:3 window
// (800x600), the reference (1280x720) and a wide phone (2400x1080); `--screens` renders those
// alone.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/AircraftTypes.h"
#include "battle/CurrentAirCruftsState.h"
#include "battle/TrajectoryCreator.h"
#include "names/SceneNames.h"
#include "platform/app/GameServices.h"
#include "platform/app/sdl/SdlWindow.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/io/Settings.h"
#include "platform/io/TempFolder.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screenshot.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/scene/SceneManager.h"
#include "scenes/BattleStaging.h"
#include "scenes/MainSceneWorld.h"
#include "scenes/MenuStaging.h"
#include "scenes/Scenes.h"
#include "scenes/SeededBattle.h"
#include "scenes/StartMenuScene.h"

namespace {

using namespace cg;

struct Camera {
  SdlWindow window;
  GlRenderer renderer;
  std::filesystem::path dir;
  int level = -1;  // -1: as the battle's save has it, at full resolution
  int written = 0;
  bool halfSize = true;  // also a half-size copy in DIR/small

  bool Open(int width, int height) {
    WindowConfig config;
    config.width = width;
    config.height = height;
    config.hidden = true;
    std::string error;
    if (!window.Open(config, &error) || !renderer.Init(window.gles(), &error)) {
      std::fprintf(stderr, "capitalguard-gallery: no GL window: %s\n", error.c_str());
      return false;
    }
    window.SetVSync(0);
    int w = 0, h = 0;
    window.DrawableSize(&w, &h);
    Screen::State().width = w;
    Screen::State().height = h;
    return true;
  }

  // A battle's still, at the gallery's graphics level when one was asked for.
  bool Shot(SeededBattle& battle, const std::string& name) {
    int w = 0, h = 0;
    window.DrawableSize(&w, &h);
    const bool atLevel = level >= 0 && BattleStaging(battle).ApplyGraphicLevel(level, w, h);
    return Write(*battle.scene, name, !atLevel);
  }
  bool Shot(Scene& scene, const std::string& name) { return Write(scene, name, true); }

  bool Write(Scene& scene, const std::string& name, bool fullResolution) {
    int w = 0, h = 0;
    window.DrawableSize(&w, &h);
    if (fullResolution) {
      Screen::State().width = w;
      Screen::State().height = h;
    }
    renderer.Render(&scene, w, h);
    std::vector<std::uint8_t> pixels;
    const std::string path = (dir / (name + ".png")).string();
    const bool ok =
        renderer.ReadWindowPixels(w, h, &pixels) && Screenshot::WritePng(path, w, h, pixels);
    // A half-size copy (2x2 pixels averaged), small enough for the README.
    if (ok && halfSize) {
      const int hw = w / 2, hh = h / 2;
      std::vector<std::uint8_t> half(static_cast<std::size_t>(hw) * hh * 4);
      for (int y = 0; y < hh; ++y)
        for (int x = 0; x < hw; ++x)
          for (int c = 0; c < 4; ++c) {
            int sum = 0;
            for (int dy = 0; dy < 2; ++dy)
              for (int dx = 0; dx < 2; ++dx)
                sum += pixels[(static_cast<std::size_t>(2 * y + dy) * w + 2 * x + dx) * 4 + c];
            half[(static_cast<std::size_t>(y) * hw + x) * 4 + c] =
                static_cast<std::uint8_t>((sum + 2) / 4);
          }
      std::filesystem::create_directories(dir / "small");
      Screenshot::WritePng((dir / "small" / (name + ".png")).string(), hw, hh, half);
    }
    window.Swap();
    std::printf("%s %s (%d draw calls)\n", ok ? "wrote" : "FAILED", path.c_str(),
                renderer.stats().drawCalls);
    written += ok ? 1 : 0;
    return ok;
  }
};

// The first seed whose battle has this sky.
std::uint64_t SeedFor(BattleSkyKind kind, bool haze) {
  for (std::uint64_t seed = 1; seed < 500; ++seed) {
    // Seeds afresh for each try, so the sky depends on the seed alone. The match carries over to a
    // battle only as long as the battle makes the same draws for its sky. If seeds 1 to 499 all
    // fail, seed 1 is used whatever its sky.
    Random::Seed(seed);
    const BattleSky sky = ChooseBattleSky();
    if (sky.kind == kind && sky.haze == haze) return seed;
  }
  return 1;
}

void DayBattle(Camera& cam) {
  SeededBattle b(SeedFor(BattleSkyKind::Day, false));
  BattleStaging s(b);
  b.Seconds(0.6);
  cam.Shot(b, "01-briefing");
  b.CloseBriefing();
  b.Seconds(0.5);
  TrajectoryCreator* near = s.WaitForAircraftWithin(330.0f, 90.0);
  if (!near) near = s.Nearest();
  if (!near) return;
  s.Follow(*near, 2.5);  // the sight locks
  cam.Shot(b, "02-aircraft-near");
  s.Press("MainScreenParts/FireButton");
  s.Follow(*near, 0.35);
  cam.Shot(b, "03-launch");
  if (s.FollowUntilBurst(*near, 8.0)) {
    b.Seconds(0.25);
    cam.Shot(b, "04-burst");
  }
  Ref<TrajectoryCreator> target(near);
  if (TrajectoryCreator* t = target.get(); t && !t->hitedFlag) BattleStaging::ShootDown(*t);
  if (TrajectoryCreator* t = target.get()) {
    s.Follow(*t, 1.8);
    cam.Shot(b, "05-burning-fall");
    for (int i = 0; i < 60 * 30 && target.get() && !target->fallen; ++i)
      s.Follow(*target, 1.0 / 60.0);
    if (target) {
      s.Follow(*target, 5.0);
      s.Look(target->transform().position() + Vector3(0, 30, 0));  // the smoke column too
      b.Seconds(1.0 / 60.0);
      cam.Shot(b, "06-burning-wreck");
    }
  }
  s.LookYawPitch(180.0f, 2.0f);
  b.Seconds(0.1);
  cam.Shot(b, "07-capital-behind");
  s.LookYawPitch(20.0f, 6.0f);
  b.Seconds(0.1);
  if (s.Press(cg::names::Path(cg::names::kMainScreenParts, cg::names::kPauseButton))) {
    b.Seconds(0.1);
    cam.Shot(b, "08-pause-panel");
    s.Press("PausePanel/BackButton");
    b.Seconds(0.1);
  }
  // The store panel comes from its own builder; shot when the battle has one.
  if (s.Press(cg::names::Path(cg::names::kMainScreenParts, cg::names::kStoreButton))) {
    b.Seconds(0.2);
    GameObject* store = b.scene->Find(cg::names::kStorePanel);
    if (store && store->activeInHierarchy()) cam.Shot(b, "09-store-panel");
  }
}

void SkyBattle(Camera& cam, BattleSkyKind kind, bool haze, const std::string& name) {
  SeededBattle b(SeedFor(kind, haze));
  BattleStaging s(b);
  b.Seconds(0.3);
  b.CloseBriefing();
  TrajectoryCreator* near = s.WaitForAircraftWithin(900.0f, 90.0);
  if (!near) return;
  if (kind == BattleSkyKind::Night) {
    // The city's lit windows and the searchlights behind the post.
    s.LookYawPitch(175.0f, 6.0f);
    b.Seconds(0.2);
    cam.Shot(b, name + "-capital");
  }
  s.Follow(*near, 2.0);
  s.Press("MainScreenParts/FireButton");
  s.Follow(*near, 1.2);
  cam.Shot(b, name);
}

// The heavies and the fighter: a battle at level 210 has all five types in the air.
void JetsBattle(Camera& cam) {
  SeededBattle b(SeedFor(BattleSkyKind::Day, false), 210);
  BattleStaging s(b);
  b.Seconds(0.3);
  for (AircraftKind kind : {AircraftKind::Tu160, AircraftKind::Il76, AircraftKind::Mig31}) {
    const std::string code(AircraftTypeOf(kind).code);
    TrajectoryCreator* best = nullptr;
    for (int i = 0; i < 60 * 60 && !best; ++i) {
      b.Seconds(1.0 / 60.0);
      CurrentAirCruftsState& list = b.Aircraft();
      for (int k = 0; k < list.targetsNum; ++k) {
        TrajectoryCreator* t = list.trajectoryCreator[static_cast<std::size_t>(k)].get();
        if (t && !t->hitedFlag && t->gameObject().name().find(code) != std::string::npos &&
            Vector3::Distance(t->transform().position(), s.Eye()) < 1300.0f)
          best = t;
      }
    }
    if (!best) continue;
    s.Follow(*best, 0.5);
    cam.Shot(b, "13-" + code);
  }
}

// Every screen of the game at one size, named after it.
void Screens(Camera& cam, const std::string& size) {
  {
    // The menu of a long-standing player with the server's answers in, without a server.
    TempFolder data("cg-gallery-menu", TempFolder::Use::AsDataFolder);
    World world;
    ScriptedInput input;
    SceneManager scenes(world);
    InstallGameServices(world, &input, nullptr);
    if (scenes.LoadSceneNow(names::kStartMenu)) {
      Scene& scene = *world.activeScene();
      MenuStaging staging(scene);
      staging.SeedVeteran();
      for (int i = 0; i < 90; ++i)
        world.Step(1.0 / 60.0);
      staging.ServerAnswered();
      world.Step(1.0 / 60.0);
      cam.Shot(scene, "menu-" + size);
      if (staging.Press(StartMenuPaths::settings)) {
        world.Step(1.0 / 60.0);
        cam.Shot(scene, "settings-" + size);
        // The graphics list open, as a click on it opens it.
        const std::string quality = std::string(StartMenuPaths::settingsWindow) + "/GraphicQuality";
        if (staging.Press(quality)) {
          world.Step(1.0 / 60.0);
          cam.Shot(scene, "settings-list-" + size);
          staging.Press(quality);
        }
        staging.Press(StartMenuPaths::settingsOk);
      }
      staging.OpenRegistration();
      world.Step(1.0 / 60.0);
      cam.Shot(scene, "registration-" + size);
    }
    UninstallGameServices(world);
  }
  {
    TempFolder data("cg-gallery-start", TempFolder::Use::AsDataFolder);
    World world;
    ScriptedInput input;
    SceneManager scenes(world);
    InstallGameServices(world, &input, nullptr);
    if (scenes.LoadSceneNow(names::kStartScene)) {
      for (int i = 0; i < 12; ++i)
        world.Step(1.0 / 60.0);
      cam.Shot(*world.activeScene(), "loading-" + size);
    }
    UninstallGameServices(world);
  }
  // A first battle at night with every system bought.
  SetBattleSkyKind(BattleSkyKind::Night);
  SeededBattle b(1);
  SetBattleSkyKind(std::nullopt);
  b.SaveOwnsEverySystem();
  BattleStaging s(b);
  b.Seconds(0.6);
  cam.Shot(*b.scene, "briefing-" + size);
  b.CloseBriefing();
  b.Seconds(1.5);
  cam.Shot(*b.scene, "battle-" + size);
  if (s.Press("MainScreenParts/PauseButton")) {
    b.Seconds(0.1);
    cam.Shot(*b.scene, "pause-" + size);
    s.Press("PausePanel/BackButton");
  }
  if (s.Press("MainScreenParts/StoreButton")) {
    b.Seconds(0.2);
    cam.Shot(*b.scene, "store-" + size);
    if (s.Press("StorePanel/MainPage/StingerTile")) {
      b.Seconds(0.2);
      cam.Shot(*b.scene, "store-page-" + size);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool screensOnly = false;
  int level = -1;
  bool usable = argc >= 2;
  for (int i = 2; usable && i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--screens") {
      screensOnly = true;
    } else if (arg == "--level" && i + 1 < argc && std::string(argv[i + 1]).size() == 1 &&
               argv[i + 1][0] >= '0' && argv[i + 1][0] <= '3') {
      level = argv[++i][0] - '0';
    } else {
      usable = false;
    }
  }
  if (!usable) {
    std::fprintf(stderr, "usage: capitalguard-gallery DIR [--level 0|1|2|3] [--screens]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  Log::SetPrintLevel(LogLevel::Error);
  QualitySettings::SetQualityLevel(3);
  int written = 0;
  if (!screensOnly) {
    Camera cam;
    cam.dir = dir;
    cam.level = level;
    std::filesystem::create_directories(cam.dir);
    if (!cam.Open(1280, 720)) return 1;
    DayBattle(cam);
    SkyBattle(cam, BattleSkyKind::Dusk, false, "10-dusk");
    SkyBattle(cam, BattleSkyKind::Night, false, "11-night");
    SkyBattle(cam, BattleSkyKind::Day, true, "12-haze");
    JetsBattle(cam);
    if (cam.written == 0) return 1;
  }

  // No game server for the menu: its panels are filled as the server's answers fill them.
  setenv("CAPITALGUARD_SERVER_URL", "http://127.0.0.1:1", 1);
  Settings::Get().Reload();
  RegisterAllScenes();
  const int sizes[][2] = {{720, 1280}, {800, 600}, {1280, 720}, {2400, 1080}};
  for (const auto& size : sizes) {
    Camera shots;
    shots.dir = dir / "screens";
    shots.halfSize = false;
    std::filesystem::create_directories(shots.dir);
    if (!shots.Open(size[0], size[1])) return 1;
    Screens(shots, std::to_string(size[0]) + "x" + std::to_string(size[1]));
    written += shots.written;
  }
  return written > 0 ? 0 : 1;
}
