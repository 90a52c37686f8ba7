// MenuFixture.h -- a scene with the settings objects and a save manager in a folder of its own,
// a scene manager, and stand-in scenes to load; the screen and quality state come back after.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "persistence/GameData.h"
#include "persistence/GameSettingsObjects.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/io/DataFolder.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneRegistry.h"

namespace cg_test {

using namespace cg;

struct MenuScene {
  // Scenes to load: "Next" (three build steps) and "Other".
  static void RegisterStandIns() {
    for (const char* name : {"Next", "Other"})
      SceneRegistry::Register(name, [] {
        SceneRecipe r;
        for (int i = 0; i < 3; ++i)
          r.steps.push_back([](Scene& s) { s.CreateObject("Built"); });
        return r;
      });
  }

  MenuScene() {
    static std::atomic<int> n{0};
    data = std::filesystem::temp_directory_path() /
           ("cg-menus-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    SetDataFolder(data.string());
    RegisterStandIns();
    scene = &world.CreateActiveScene("Menu");
    saves = AddGameSettingsObjects(*scene).FindChild("GameSaveLoad")->GetComponent<SaveLoadData>();
  }
  ~MenuScene() {
    Screen::State() = savedScreen;
    QualitySettings::State() = savedQuality;
    SetDataFolder("");
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
  }

  // Writes the save before the first frame, as an earlier run would have left it.
  template <class Change>
  void Save(Change change) {
    std::shared_ptr<GameData> g = saves->LoadGameData();
    change(*g);
    saves->SaveGameData(g);
  }
  std::shared_ptr<GameData> Saved() { return saves->LoadGameData(); }

  void Step(int frames = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i)
      world.Step(dt);
  }

  ScreenState savedScreen = Screen::State();
  QualityState savedQuality = QualitySettings::State();
  std::filesystem::path data;
  World world;
  SceneManager scenes{world};
  Scene* scene = nullptr;
  SaveLoadData* saves = nullptr;
};

}  // namespace cg_test
