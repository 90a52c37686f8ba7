// gallery.cpp -- `capitalguard-gallery DIR`: renders the game's stills at 1280x720 into DIR
// (briefing, an aircraft near, a launch, a burst, a burning fall, a wreck, the capital behind,
// the panels, dusk and night), on the window backend; SDL's offscreen driver needs no display.
// DIR/small holds half-size copies. `--level N` (0 "Low" .. 3 "Ultra") draws every still at that
// graphics level as the settings window applies it (its render resolution and far clip too);
// without it, at the level the battle's save gives, at the window's full resolution.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/AircraftTypes.h"
#include "battle/CurrentAirCruftsState.h"
#include "battle/TrajectoryCreator.h"
#include "platform/app/sdl/SdlWindow.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screenshot.h"
#include "platform/render/gl/GlRenderer.h"
#include "scenes/BattleStaging.h"
#include "scenes/MainSceneWorld.h"
#include "scenes/SeededBattle.h"

namespace {

using namespace cg;

struct Camera {
  SdlWindow window;
  GlRenderer renderer;
  std::filesystem::path dir;
  int level = -1;  // -1: as the battle's save has it, at full resolution
  int written = 0;

  bool Shot(SeededBattle& battle, const std::string& name) {
    int w = 0, h = 0;
    window.DrawableSize(&w, &h);
    if (level < 0 || !BattleStaging(battle).ApplyGraphicLevel(level, w, h)) {
      Screen::State().width = w;
      Screen::State().height = h;
    }
    renderer.Render(battle.scene, w, h);
    std::vector<std::uint8_t> pixels;
    const std::string path = (dir / (name + ".png")).string();
    const bool ok =
        renderer.ReadWindowPixels(w, h, &pixels) && Screenshot::WritePng(path, w, h, pixels);
    // A half-size copy (2x2 pixels averaged), small enough for the README.
    if (ok) {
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
  if (s.Press("MainScreenParts/PauseButton")) {
    b.Seconds(0.1);
    cam.Shot(b, "08-pause-panel");
    s.Press("PausePanel/BackButton");
    b.Seconds(0.1);
  }
  // The store panel comes from its own builder; shot when the battle has one.
  if (s.Press("MainScreenParts/StoreButton")) {
    b.Seconds(0.2);
    GameObject* store = b.scene->Find("StorePanel");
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

}  // namespace

int main(int argc, char** argv) {
  const bool levelGiven = argc == 4 && std::string(argv[2]) == "--level";
  if ((argc != 2 && !levelGiven) ||
      (levelGiven && (argv[3][0] < '0' || argv[3][0] > '3' || argv[3][1]))) {
    std::fprintf(stderr, "usage: capitalguard-gallery DIR [--level 0|1|2|3]\n");
    return 2;
  }
  Log::SetPrintLevel(LogLevel::Error);
  Camera cam;
  cam.dir = argv[1];
  if (levelGiven) cam.level = argv[3][0] - '0';
  std::filesystem::create_directories(cam.dir);
  WindowConfig config;
  config.width = 1280;
  config.height = 720;
  config.hidden = true;
  std::string error;
  if (!cam.window.Open(config, &error) || !cam.renderer.Init(cam.window.gles(), &error)) {
    std::fprintf(stderr, "capitalguard-gallery: no GL window: %s\n", error.c_str());
    return 1;
  }
  cam.window.SetVSync(0);
  QualitySettings::SetQualityLevel(3);
  DayBattle(cam);
  SkyBattle(cam, BattleSkyKind::Dusk, false, "10-dusk");
  SkyBattle(cam, BattleSkyKind::Night, false, "11-night");
  SkyBattle(cam, BattleSkyKind::Day, true, "12-haze");
  JetsBattle(cam);
  return cam.written > 0 ? 0 : 1;
}
