// SeededBattle.h -- one repeatable battle: the real "MainScene" for a fresh player, seeded,
// headless. The scenario tests and the battle benchmark all start from here.
#pragma once

#include <cstdint>

#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/io/TempFolder.h"
#include "platform/scene/SceneManager.h"

namespace cg {

class CurrentAirCruftsState;

class SeededBattle {
 public:
  // A new data folder of its own (removed again on destruction), the random generator seeded,
  // the game's services installed with `input` as the player's hands, the battle report begun.
  // A startLevel above 0 is saved as the level the battle starts at.
  explicit SeededBattle(std::uint64_t seed, int startLevel = 0);
  ~SeededBattle();
  SeededBattle(const SeededBattle&) = delete;
  SeededBattle& operator=(const SeededBattle&) = delete;

 private:
  // First, so it is the data folder until everything that may write a save there is gone.
  TempFolder data_{"cg-battle", TempFolder::Use::AsDataFolder};

 public:
  World world;
  ScriptedInput input;  // the player's hands until a bot takes the input over
  SceneManager scenes{world};
  Scene* scene = nullptr;

  // Steps the world by whole frames of `frameSeconds`.
  void Seconds(double seconds, double frameSeconds = 1.0 / 60.0);
  // Before the first frame: the save owns both batteries with their second launchers and the
  // radar with missile tracking, all switched on.
  void SaveOwnsEverySystem();
  // Clicks the briefing's close button as a player does (pointer there, pressed, released on the
  // next frame): two frames of 1/60 s. False when the button is not on screen or the click
  // did not close the briefing.
  bool CloseBriefing();
  CurrentAirCruftsState& Aircraft();
  GameObject& GameMaster();
  int LevelScore();
};

}  // namespace cg
