// MenuFixture.h -- a scene with the settings objects and a save manager in a folder of its own,
// a scene manager, and stand-in scenes to load; the screen and quality state come back after.
#pragma once

#include <memory>

#include "names/SceneNames.h"
#include "persistence/GameData.h"
#include "persistence/GameSettingsObjects.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/io/TempFolder.h"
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
    RegisterStandIns();
    scene = &world.CreateActiveScene("Menu");
    saves = AddGameSettingsObjects(*scene)
                .FindChild(names::kGameSaveLoad)
                ->GetComponent<SaveLoadData>();
  }
  ~MenuScene() {
    Screen::State() = savedScreen;
    QualitySettings::State() = savedQuality;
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
  TempFolder data{"cg-menus", TempFolder::Use::AsDataFolder};  // outlives the world
  World world;
  SceneManager scenes{world};
  Scene* scene = nullptr;
  SaveLoadData* saves = nullptr;
};

}  // namespace cg_test
