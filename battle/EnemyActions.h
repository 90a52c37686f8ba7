// EnemyActions.h -- the wave director: how many aircraft may fly and which type enters next.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "battle/ScoreKeeper.h"
#include "battle/WeaponPorts.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class SelectAndLaunchAircraft;

class EnemyActions : public Behaviour {
  CG_COMPONENT(EnemyActions)
 public:
  bool AllRight = false;
  Ref<GameObject> mainCameraTransform;
  Ref<Sight> targetIndicator;  // TargetIndicator
  Ref<SelectAndLaunchAircraft> selectAndLaunchAircraft;
  Ref<GameObject> inProgress;
  Ref<ScoreKeeper> solveScore;  // SolveScoreAndSaving; source of LockLevelScore
  int StartEnemyNumber = 8;
  // The level score at which band b begins; band b adds the table's type b (band 0 flies the
  // Mi-8 alone). The score cells show them until the director rewrites them.
  static constexpr std::array<int, 5> kBandLevels = {0, 25, 50, 100, 200};
  int firstLVL = kBandLevels[1];   // adds the Ka-52
  int secondLVL = kBandLevels[2];  // adds the MiG-31
  int therdLVL = kBandLevels[3];   // adds the Il-76
  int forthLVL = kBandLevels[4];   // adds the Tu-160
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
  void Cell(std::string_view code, bool locked, int score);
  // The designer's per-band fields, indexed by band 1..4.
  int BandLevel(int band) const;
  bool& BandFirstRun(int band);
};

}  // namespace cg
