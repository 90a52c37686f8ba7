// capitalguard.cpp -- the game's entry point: options, engine services, first scene, run.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/BattleReport.h"
#include "bot/BattleBot.h"
#include "bot/StoreShopper.h"
#include "names/SceneNames.h"
#include "platform/app/AppOptions.h"
#include "platform/app/GameServices.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Settings.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRegistry.h"
#include "scenes/AllTypes.h"
#include "scenes/Scenes.h"

#ifdef CG_HAVE_SDL
#include "platform/app/sdl/SdlApp.h"
#endif

namespace {

std::string FirstScene(const cg::AppOptions& options) {
  if (!options.scene.empty()) return options.scene;
  for (const char* name : {cg::names::kStartScene, cg::names::kStartMenu, cg::names::kMainScene})
    if (cg::SceneRegistry::Has(name)) return name;
  return "Demo";
}

void StartBot(const cg::AppOptions& options, cg::World& world) {
  cg::StartBattleBot(world, options.botBattleSeconds);
  if (cg::BattleBot* bot = cg::RunningBattleBot())
    bot->SetOnlineIdentity(options.botName, options.botGameId);
  if (options.botShop) cg::StartStoreShopper(world);
}

bool HaveDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* v = std::getenv(var);
    if (v && *v) return true;
  }
  return false;
}

#ifdef CG_HAVE_SDL
// The window installs the game's services with its own sound and input; a bot takes the input
// over once it has.
int RunInWindow(const cg::AppOptions& options, cg::World& world) {
  bool botStarted = false;
  cg::WindowedResult r = cg::RunWindowedLoop(options, world, [&](cg::World& w) {
    if (options.bot && !botStarted) {
      StartBot(options, w);
      botStarted = true;
    }
  });
  if (botStarted) {
    cg::StopStoreShopper();
    cg::StopBattleBot();
  }
  if (!r.opened) {
    cg::Log::Error("Cannot open the game window: " + r.error);
    return 1;
  }
  if (!options.screenshotPath.empty() && !r.screenshotWritten) return 1;
  return 0;
}
#endif

// No window: scripted input (the bot's hands), no sound device, a fixed step, a simulated clock.
int RunWithoutWindow(const cg::AppOptions& options, cg::World& world) {
  cg::ScriptedInput input;
  // Nothing draws here: effects keep their state but spend nothing on particles.
  cg::ParticleSystem::SetDrawn(false);
  std::unique_ptr<cg::RecordingAudioBackend> recorder;
  if (!options.recordAudioPath.empty())
    recorder = std::make_unique<cg::RecordingAudioBackend>(nullptr, options.recordAudioPath);
  cg::InstallGameServices(world, &input, recorder.get());
  if (options.bot) StartBot(options, world);
  cg::HeadlessResult result = cg::RunHeadless(options, world);
  cg::StopStoreShopper();
  if (options.bot) cg::StopBattleBot();
  cg::Log::Info("Ran " + std::to_string(result.frames) + " frames");
  cg::UninstallGameServices(world);
  if (recorder && !recorder->ok()) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  cg::AppOptions options;
  std::string error;
  if (!cg::ParseCommandLine(argc, argv, &options, &error)) {
    std::fprintf(stderr, "capitalguard: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(cg::CommandLineHelp().c_str(), stdout);
    return 0;
  }
  if (options.quiet) cg::Log::SetPrintLevel(cg::LogLevel::Warning);
  if (options.seed) cg::Random::Seed(*options.seed);
  if (!options.dataDir.empty()) cg::SetDataFolder(options.dataDir);
  if (!options.serverUrl.empty()) cg::Settings::Get().SetServerBaseUrl(options.serverUrl);

  bool windowed = !options.headless;
#ifndef CG_HAVE_SDL
  windowed = false;
#endif
  if (windowed && !HaveDisplay()) {
    cg::Log::Warning("No display found: running headless");
    windowed = false;
  }

  cg::RegisterAllTypes();
  cg::RegisterAllScenes();
  std::string first = FirstScene(options);
  if (!cg::SceneRegistry::Has(first)) {
    std::fprintf(stderr, "capitalguard: no scene named '%s'\n", first.c_str());
    return 2;
  }

  cg::World world;
  cg::SceneManager scenes(world);
  if (!scenes.LoadSceneNow(first)) return 2;
  if (!options.reportPath.empty()) cg::BeginBattleReport(world);

  int status = 0;
#ifdef CG_HAVE_SDL
  if (windowed) status = RunInWindow(options, world);
#endif
  if (!windowed) status = RunWithoutWindow(options, world);

  if (!options.reportPath.empty() && !cg::WriteBattleReport(options.reportPath)) status = 1;
  return status;
}
