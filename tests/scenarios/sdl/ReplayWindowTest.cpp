// ReplayWindowTest.cpp -- runs in a real (offscreen) window replay exactly: a bot battle of the
// game program replayed headless and in a window, and a player's real SDL clicks through the
// window loop replayed headless by the game program, each to the recorded report byte for byte.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/BattleReport.h"
#include "battle/BriefingController.h"
#include "platform/app/AppOptions.h"
#include "platform/app/sdl/SdlApp.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/io/TempFolder.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "tests/support/GameProgram.h"
#include "tests/support/WindowTest.h"

namespace cg {
namespace {

namespace fs = std::filesystem;
using cg_test::ReadWholeFile;
using cg_test::RunGameProgram;

class ReplayWindowTest : public WindowTest {
 protected:
  TempFolder folder_{"cg-replay-window"};
  fs::path errors_ = folder_.path() / "errors.txt";
};

TEST_F(ReplayWindowTest, ABotBattleInAWindowReplaysHeadlessAndInAWindow) {
#ifndef CG_GAME_PROGRAM
  GTEST_SKIP() << "built without the game program";
#else
  const fs::path file = folder_.path() / "window.replay";
  const fs::path recorded = folder_.path() / "recorded.json";
  // A window's steps are its real frame times: a run of its own each time, kept by the replay.
  cg_test::GameRun run = RunGameProgram(
      CG_GAME_PROGRAM,
      "--quiet --scene MainScene --seed 4 --bot --seconds 6 --window 640x360 --data-dir '" +
          (folder_.path() / "data").string() + "' --report '" + recorded.string() +
          "' --record-replay '" + file.string() + "'",
      errors_);
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string report = ReadWholeFile(recorded);
  ASSERT_NE(report.find("\"frames\": "), std::string::npos);

  for (const char* where : {"--headless", ""}) {
    SCOPED_TRACE(*where ? "headless" : "in a window");
    const fs::path replayed = folder_.path() / "replayed.json";
    run = RunGameProgram(CG_GAME_PROGRAM,
                         std::string(where) + " --quiet --replay '" + file.string() +
                             "' --report '" + replayed.string() + "'",
                         errors_);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(ReadWholeFile(replayed), cg_test::ReportOfReplay(report, "window.replay"));
  }
#endif
}

TEST_F(ReplayWindowTest, APlayersRealClicksInTheWindowLoopReplayHeadless) {
#ifndef CG_GAME_PROGRAM
  GTEST_SKIP() << "built without the game program";
#else
  constexpr int kWidth = 640, kHeight = 360;
  const fs::path file = folder_.path() / "clicks.replay";
  std::string report;
  {
    // As the game program starts a battle: seed, scenes, the recorder before the first scene.
    Log::SetMuted(true);
    Log::ResetCounts();
    TempFolder data("cg-replay-clicks", TempFolder::Use::AsDataFolder);
    Random::Seed(9);
    RegisterAllScenes();
    ReplayRecorder recorder(9, "MainScene");
    World world;
    SceneManager scenes(world);
    ASSERT_TRUE(scenes.LoadSceneNow("MainScene"));
    BeginBattleReport(world);
    Scene& scene = *world.activeScene();
    auto* briefing = scene.Find("ScreenArea/Briefing")->GetComponent<BriefingController>();
    ASSERT_NE(briefing, nullptr);
    // Close the briefing, pause, resume, open the store and close it: real mouse events.
    const std::vector<std::pair<std::int64_t, std::string> > clicks = {
        {4, briefing->closeButton->gameObject().path()},
        {12, "PauseButton"},
        {20, "PausePanel/BackButton"},
        {28, "ScreenArea/MainScreenParts/StoreButton"},
        {36, "ScreenArea/StorePanel/Header/CloseButton"}};
    AppOptions options;
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    options.frames = 90;
    SDL_Point held{};
    WindowedResult r = RunWindowedLoop(options, world, [&](World& w) {
      const auto frame = w.time().frameCount;
      for (const auto& [at, path] : clicks) {
        if (frame == at) {
          GameObject* go = w.activeScene()->Find(path);
          ASSERT_NE(go, nullptr) << path;
          const Vector2 p = RectTransform::ScreenRectOf(*go).center();
          held = SDL_Point{static_cast<int>(p.x * kWidth / Screen::width()),
                           static_cast<int>((Screen::height() - p.y) * kHeight / Screen::height())};
          PushMouseMotion(held);
          PushMouseButton(SDL_MOUSEBUTTONDOWN, held);
        } else if (frame == at + 2) {
          PushMouseButton(SDL_MOUSEBUTTONUP, held);
        }
      }
    });
    ASSERT_TRUE(r.opened) << r.error;
    EXPECT_TRUE(briefing->briefingEnded) << "the clicks did not reach the battle";
    ASSERT_TRUE(recorder.Write(file.string(), true));
    report = BattleReportJson();
    Log::SetMuted(false);
  }
  const fs::path replayed = folder_.path() / "replayed.json";
  cg_test::GameRun run = RunGameProgram(
      CG_GAME_PROGRAM,
      "--headless --quiet --replay '" + file.string() + "' --report '" + replayed.string() + "'",
      errors_);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ReadWholeFile(replayed), cg_test::ReportOfReplay(report, "clicks.replay"));
#endif
}

}  // namespace
}  // namespace cg
