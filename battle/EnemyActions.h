// EnemyActions.h -- the wave director: how many aircraft may fly and which type enters next.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class SelectAndLaunchAircraft;

class EnemyActions : public Behaviour {
  CG_COMPONENT(EnemyActions)
 public:
  bool AllRight = false;
  Ref<GameObject> mainCameraTransform;
  Ref<Component> targetIndicator;  // TargetIndicator (WeaponsLink)
  Ref<SelectAndLaunchAircraft> selectAndLaunchAircraft;
  Ref<GameObject> inProgress;
  Ref<Component> solveScore;  // SolveScoreAndSaving (ScoreKeeperLink); source of LockLevelScore
  int StartEnemyNumber = 8;
  int firstLVL = 25;   // adds the Ka-52
  int secondLVL = 50;  // adds the MiG-31
  int therdLVL = 100;  // adds the Il-76
  int forthLVL = 200;  // adds the Tu-160
  bool zerroLVLFirstRun = true;
  bool firstLVLFirstRun = true;
  bool secondLVLFirstRun = true;
  bool therdLVLFirstRun = true;
  bool forthLVLFirstRun = true;
  bool OneRun = false;
  bool StartRunSequance = false;

  void PlaySecuency(std::string aircraftName);

  // The level band (0..4) of level score L under these thresholds.
  int Band(int levelScore) const;
  // The template that a roll a in [0, 100] picks in band 0..4.
  static const char* PickAircraft(int band, int a);

  void Start() override;
  void Update() override;

 private:
  int LevelScore() const;
  void UpdateCellsAndFirstRuns(int band);
  void Cell(const char* code, bool locked, int score);
};

}  // namespace cg
