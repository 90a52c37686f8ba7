// ScoreFixture.h -- a small battle screen for the score tests: the save manager in a folder of
// its own, the score keeper on "GameMaster" with every display it drives, the real store and
// a simulated wall clock that advances with each frame.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/CurrentAirCruftsState.h"
#include "battle/GameActions.h"
#include "persistence/SaveLoadData.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/io/TempFolder.h"
#include "platform/ui/Text.h"
#include "progress/AirCraftScoreCellControl.h"
#include "progress/CityesControl.h"
#include "progress/LeftToSaveContainer.h"
#include "progress/MoneyVisualisation.h"
#include "progress/SolveScoreAndSaving.h"
#include "tests/progress/StoreFixture.h"

namespace cg_test {

using namespace cg;

struct Saved {
  int best = 0;
  int start = 0;
  double money = 0.0;
};

// What to leave out, to see the keeper cope without it.
struct Parts {
  bool saveManager = true;
  bool displays = true;
  bool store = true;
  // Builds objects that come before "GameMaster", and so update before the keeper.
  std::function<void(Scene&)> before;
};

struct ScoreScene {
  SimulatedClock clock;
  TempFolder data{"cg-score", TempFolder::Use::AsDataFolder};  // outlives the world
  World world;
  Scene* scene = nullptr;
  SaveLoadData* saves = nullptr;
  GameObject* gameMaster = nullptr;
  SolveScoreAndSaving* keeper = nullptr;
  std::array<AirCraftScoreCellControl*, 5> cells{};  // Mi-8, Ka-52, MiG-31, Il-76, Tu-160
  MoneyVisualisation* money = nullptr;
  LeftToSaveContainer* leftToSave = nullptr;
  CityesControl* city = nullptr;
  CurrentAirCruftsState* tracker = nullptr;
  GameActions* actions = nullptr;  // the store pushes the saved upgrades here
  TestStore store;                 // empty without the store part
  Text* level = nullptr;
  Text* change = nullptr;
  Text* best = nullptr;
  Text* saveText = nullptr;
  GameObject* saveGO = nullptr;

  explicit ScoreScene(Parts parts = {});
  ~ScoreScene();
  ScoreScene(const ScoreScene&) = delete;
  ScoreScene& operator=(const ScoreScene&) = delete;

  // Writes the save file before the first frame, as an earlier run would have left it.
  void Seed(const Saved& saved);
  // What the file holds now, read by a manager of its own.
  Saved ReadBack() const;

  void Step(double seconds = 1.0 / 60.0);
  void Seconds(double seconds);

  // Paid exactly as the flight path pays, by name.
  void Kill(const std::string& aircraftName, int lvlPrice = 1, float dollars = 10000.0f);
  void Escape(int lvlPenalty = 1);

  Text& CellLabel(int cell, std::string_view path) const;
};

}  // namespace cg_test
