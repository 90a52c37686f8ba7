// capitalguard.cpp -- the game's entry point: options, engine services, first scene, run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "platform/io/TempFolder.h"
#include "platform/render/ParticleSystem.h"
#include "platform/replay/ReplayPlayer.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/replay/ReplayStartState.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRegistry.h"
#include "scenes/AllTypes.h"
#include "scenes/MainSceneWorld.h"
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
  // The identity is set only if a bot is actually running after the start.
  if (cg::BattleBot* bot = cg::RunningBattleBot())
    bot->SetOnlineIdentity(options.botName, options.botGameId);
  if (options.botShop) cg::StartStoreShopper(world);
}

// Keeps the last battle's replay in the data folder, for a player to send with a bug report:
// written whole when a battle ends (its scene gives way to another, or the run ends in it). It
// holds the run from the game's start, which is what the battle's first frame grew from.
class LastBattleReplay final : public cg::FrameListener {
 public:
  LastBattleReplay(cg::World& world, const cg::ReplayRecorder& recorder)
      : world_(world), recorder_(recorder) {
    world_.AddListener(this);
  }
  ~LastBattleReplay() override { world_.RemoveListener(this); }
  LastBattleReplay(const LastBattleReplay&) = delete;
  LastBattleReplay& operator=(const LastBattleReplay&) = delete;

  // At a frame's start: the scene switched at the end of the last one is in place.
  void OnPollInput(cg::World& world) override {
    if (world.activeScene() == scene_) return;
    scene_ = world.activeScene();
    const bool battle = scene_ && scene_->Find(cg::names::kGameMaster);
    if (inBattle_ && !battle) Write(false);
    inBattle_ = battle;
  }
  void RunEnded() {
    if (inBattle_) Write(true);
  }

 private:
  void Write(bool withFrameUnderWay) {
    recorder_.Write(cg::DataFolder() + "/lastBattle.replay", withFrameUnderWay);
  }
  cg::World& world_;
  const cg::ReplayRecorder& recorder_;
  const cg::Scene* scene_ = nullptr;
  bool inBattle_ = false;
};

// A replay's saves go into a copy of the data folder; its seed, first scene and window size
// replace the options'. False (with the reason on stderr) when it cannot be played.
bool PrepareReplay(cg::AppOptions& options, cg::Replay& replay,
                   std::unique_ptr<cg::TempFolder>& copy) {
  std::string error;
  bool ok = cg::ReadReplayFile(options.replayPath, &replay, &error);
  if (ok) {
    try {
      copy = std::make_unique<cg::TempFolder>("cg-replay", cg::TempFolder::Use::AsDataFolder);
      ok = cg::LayOutReplayStart(replay.start, copy->string(), &error);
    } catch (const std::filesystem::filesystem_error& e) {
      error = std::string("no folder for a copy of its saves: ") + e.what();
      ok = false;
    }
  }
  if (!ok) {
    std::fprintf(stderr, "capitalguard: cannot play the replay %s: %s\n",
                 options.replayPath.c_str(), error.c_str());
    return false;
  }
  options.seed = replay.start.seed;
  options.scene = replay.start.scene;
  // The battle plays the same under any sky; the replay shows the one it was recorded under.
  if (options.sky.empty()) options.sky = replay.start.sky;
  if (!options.windowSizeGiven && replay.frames.size() > 1) {
    const cg::ReplayFrame& first = replay.frames[1];
    if (first.screenWidth >= 64 && first.screenHeight >= 64 && first.screenWidth <= 16384 &&
        first.screenHeight <= 16384) {
      options.windowWidth = first.screenWidth;
      options.windowHeight = first.screenHeight;
    }
  }
  return true;
}

bool HaveDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* v = std::getenv(var);
    // A variable that is set but empty counts as missing. Setting SDL_VIDEODRIVER alone is enough
    // to try the window.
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
    // The flag keeps the bot from being started twice if the loop calls back again, and tells the
    // code below whether there is anything to stop.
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
  // A requested screenshot that was not written fails the run even though the window worked.
  if (!options.screenshotPath.empty() && !r.screenshotWritten) return 1;
  return 0;
}
#endif

// No window: scripted input (the bot's hands), no sound device, a fixed step, a simulated clock.
int RunWithoutWindow(const cg::AppOptions& options, cg::World& world) {
  // The services receive plain pointers to this input and to the recorder, so both must outlive
  // the uninstall call at the end.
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
  // Asked only after the services are uninstalled, when nothing plays into the recorder through
  // them any more.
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
  const bool replaying = !options.replayPath.empty();
  cg::Replay replay;
  std::unique_ptr<cg::TempFolder> replayData;  // outlives the world, which saves into it
  if (replaying && !PrepareReplay(options, replay, replayData)) return 2;
  if (options.seed) cg::Random::Seed(*options.seed);
  if (!options.dataDir.empty()) cg::SetDataFolder(options.dataDir);
  if (!options.serverUrl.empty()) cg::Settings::Get().SetServerBaseUrl(options.serverUrl);
  if (!options.sky.empty()) cg::SetBattleSkyKind(cg::BattleSkyKindNamed(options.sky));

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

  // Before the first scene loads: loading reads the clock and the saves.
  std::unique_ptr<cg::ReplayPlayer> player;
  std::unique_ptr<cg::ReplayRecorder> recorder;
  const std::string replayName = std::filesystem::path(options.replayPath).filename().string();
  if (replaying)
    player = std::make_unique<cg::ReplayPlayer>(std::move(replay), replayName);
  else
    recorder = std::make_unique<cg::ReplayRecorder>(options.seed.value_or(cg::Random::kDefaultSeed),
                                                    first, options.sky);

  cg::World world;
  cg::SceneManager scenes(world);
  std::unique_ptr<LastBattleReplay> lastBattle;
  if (recorder) lastBattle = std::make_unique<LastBattleReplay>(world, *recorder);
  if (!scenes.LoadSceneNow(first)) return 2;
  if (!options.reportPath.empty()) {
    cg::BeginBattleReport(world);
    if (player) cg::SetBattleReportReplayOf(replayName);
  }

  int status = 0;
#ifdef CG_HAVE_SDL
  if (windowed) status = RunInWindow(options, world);
#endif
  if (!windowed) status = RunWithoutWindow(options, world);

  if (recorder) {
    if (!options.recordReplayPath.empty() && !recorder->Write(options.recordReplayPath, true))
      status = 1;
    lastBattle->RunEnded();
  }
  if (player && !player->astray().empty()) status = 1;
  if (!options.reportPath.empty() && !cg::WriteBattleReport(options.reportPath)) status = 1;
  return status;
}
