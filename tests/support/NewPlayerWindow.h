// NewPlayerWindow.h -- the base of the window tests that play the game as a new player: every
// scene registered, a data folder of its own with no save in it, no game server (the menu's
// online part fails quietly, as without a connection), a 640x360 window and the player's acts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>

#include "persistence/SaveLoadData.h"
#include "platform/app/AppOptions.h"
#include "platform/app/sdl/SdlApp.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/io/TempFolder.h"
#include "platform/scene/SceneManager.h"
#include "scenes/Scenes.h"
#include "tests/support/WindowPlay.h"
#include "tests/support/WindowTest.h"

namespace cg {

class NewPlayerWindow : public WindowTest {
 protected:
  static void SetUpTestSuite() {
    WindowTest::SetUpTestSuite();
    setenv("CAPITALGUARD_SERVER_URL", "http://127.0.0.1:1", 1);
  }
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    Log::SetMuted(true);
    RegisterAllScenes();
    Random::Seed(5);
    options_.windowWidth = 640;
    options_.windowHeight = 360;
  }
  void TearDown() override {
    AudioSystem::Instance().SetMasterVolume(1.0f);  // as a test may have left the settings
    Log::SetMuted(false);
    WindowTest::TearDown();
  }

  SaveLoadData& Saves() {
    return *world_.activeScene()->Find("GameSetttings/GameSaveLoad")->GetComponent<SaveLoadData>();
  }
  // Runs `frames` frames of the window loop, doing each act at its frame (counted from this
  // call); `check` runs before the acts of every frame.
  WindowedResult Play(int frames, const std::map<std::int64_t, WindowAct>& acts,
                      const std::function<void(std::int64_t)>& check) {
    return PlayInWindow(options_, world_, frames, acts, check);
  }

  AppOptions options_;
  TempFolder data_{"cg-new-player", TempFolder::Use::AsDataFolder};  // a new player: level 0
  World world_;
  SceneManager scenes_{world_};
};

}  // namespace cg
