// ScoreKeeper.h -- what the battle asks of the score keeper (`SolveScoreAndSaving`), which lives
// above it in progress/: the level score in force, and the kills, level changes and money it
// books. The keeper implements it and is found by type on "GameMaster".
#pragma once

#include <string>

namespace cg {

class ScoreKeeper {
 public:
  virtual ~ScoreKeeper() = default;
  // `LockLevelScore`: the level score in force.
  virtual int LevelScoreInForce() const = 0;
  virtual void AddAirCraftDestroy(std::string name, int score) = 0;
  virtual void AddLockLevelScore(int score) = 0;
  virtual void AddMoney(float money) = 0;
  virtual void ScoreCellsUnlocker(std::string name, bool cellUnlock, int score) = 0;
};

}  // namespace cg
