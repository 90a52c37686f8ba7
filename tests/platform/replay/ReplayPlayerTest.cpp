// ReplayPlayerTest.cpp -- a recorded run played back sees, frame by frame, the input, clock
// readings, screen and network answers it saw when recorded, with nothing sent to a network; a
// run that reads more than was recorded is stopped, with the frame and the reason in the log.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/io/HttpClient.h"
#include "platform/io/HttpPump.h"
#include "platform/replay/ReplayPlayer.h"
#include "platform/replay/ReplayRecorder.h"
#include "tests/support/LoopbackHttp.h"

namespace cg {
namespace {

// Writes down what the game would read each frame; in frame 3 it asks the network.
class Probe final : public FrameListener {
 public:
  std::string url;
  int clockReadsPerFrame = 1;
  std::vector<std::string> seen;

  void OnBeforeRender(World& world) override {
    const std::int64_t frame = world.time().frameCount;
    std::string line = std::to_string(frame) + ": dt " + std::to_string(world.time().deltaTime);
    for (int i = 0; i < clockReadsPerFrame; ++i)
      line += " clock " + std::to_string(WallClock().NowUtcMs());
    line += " mouse " + std::to_string(Input::mousePosition().x) + " space " +
            std::to_string(Input::GetKey(KeyCode::Space)) + " screen " +
            std::to_string(Screen::width());
    seen.push_back(line);
    if (frame == 3) {
      HttpRequest request;
      request.url = url;
      HttpClient::Instance().Send(std::move(request), [this, &world](HttpResponse r) {
        answered = true;
        seen.push_back("answer in frame " + std::to_string(world.time().frameCount + 1) + ": " +
                       r.error);
      });
    }
  }
  bool answered = false;
};

// A world with the probe, scripted input and the HTTP pump, as a game installs them.
struct ProbeWorld {
  explicit ProbeWorld(Probe& p) : probe(p) {
    world.CreateActiveScene("Probe");
    InstallInput(world, &input);
    InstallHttpPump(world);
    world.AddListener(&probe);
  }
  ~ProbeWorld() {
    world.RemoveListener(&probe);
    UninstallInput(world);
  }
  Probe& probe;
  World world;
  ScriptedInput input;
};

class ReplayPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedScreen_ = Screen::State();
    // A port nothing listens on: the network's answer is a refusal, some milliseconds later.
    int port = 0;
    refused_ = cg_test::BindLoopback(&port);
    probe_.url = "http://127.0.0.1:" + std::to_string(port) + "/ping";
  }
  void TearDown() override {
    close(refused_);
    Screen::State() = savedScreen_;
    SetWallClock(nullptr);
  }

  // A run of varying steps with input, a resize and one request; its replay file.
  std::string Record() {
    ProbeWorld run(probe_);
    World& world = run.world;
    ScriptedInput& input = run.input;
    SimulatedClock clock(1798761600000);
    SetWallClock(&clock);
    input.At(2).MoveMouse(Vector2(100, 50)).PressKey(KeyCode::Space);
    input.At(6).ReleaseKey(KeyCode::Space);
    std::string file;
    {
      ReplayRecorder recorder(42, "Probe");
      for (int i = 0; i < 2000 && (!probe_.answered || i < 10); ++i) {
        if (i == 5) Screen::State().width = 777;
        world.Step(*TakeFrameStep(0.01 * (i % 3 + 1)));
        clock.AdvanceMs(7);
        if (!probe_.answered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      file = recorder.File(true);
    }
    return file;
  }

  // Plays `file` in a fresh world; the steps offered are ignored.
  std::vector<std::string> Play(const std::string& file, ReplayPlayer** out = nullptr) {
    Replay replay;
    std::string error;
    EXPECT_TRUE(DecodeReplay(file, &replay, &error)) << error;
    probe_.seen.clear();
    probe_.answered = false;
    ProbeWorld run(probe_);
    player_ = std::make_unique<ReplayPlayer>(std::move(replay), "probe.replay");
    while (std::optional<double> step = TakeFrameStep(0.5)) {
      run.world.Step(*step);
      EXPECT_EQ(HttpClient::Instance().pending(), 0u) << "a replay asked the network";
    }
    if (out) *out = player_.get();
    return probe_.seen;
  }

  Probe probe_;
  int refused_ = -1;
  ScreenState savedScreen_;
  std::unique_ptr<ReplayPlayer> player_;
};

TEST_F(ReplayPlayerTest, PlaysBackWhatTheRunReadFrameByFrame) {
  const std::string file = Record();
  const std::vector<std::string> recorded = probe_.seen;
  ASSERT_TRUE(probe_.answered);
  ReplayPlayer* player = nullptr;
  EXPECT_EQ(Play(file, &player), recorded);
  EXPECT_TRUE(player->finished());
  EXPECT_EQ(player->astray(), "");
}

TEST_F(ReplayPlayerTest, ARunThatReadsMoreThanWasRecordedIsStoppedAndSaysWhere) {
  const std::string file = Record();
  const std::size_t recordedFrames = probe_.seen.size();
  probe_.clockReadsPerFrame = 2;
  Log::SetMuted(true);
  const std::size_t errors = Log::Count(LogLevel::Error);
  ReplayPlayer* player = nullptr;
  const std::vector<std::string> seen = Play(file, &player);
  Log::SetMuted(false);
  EXPECT_LT(seen.size(), recordedFrames);
  EXPECT_FALSE(player->finished());
  EXPECT_NE(player->astray().find("probe.replay went its own way at frame 1: the game read the "
                                  "wall clock more times"),
            std::string::npos)
      << player->astray();
  EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
}

}  // namespace
}  // namespace cg
