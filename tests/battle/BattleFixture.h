// BattleFixture.h -- small battle scenes for the battle tests: stand-ins for the score keeper,
// the sight and the target frames, and aircraft container templates with straight paths.
#pragma once

#include <string>
#include <vector>

#include "battle/AirCraftSpawnControl.h"
#include "battle/CurrentAirCruftsState.h"
#include "battle/EnemyActions.h"
#include "battle/ExplosionSoundControl.h"
#include "battle/ObjectParams.h"
#include "battle/ScoreKeeper.h"
#include "battle/SelectAndLaunchAircraft.h"
#include "battle/SpeedAndAccelerationCalculator.h"
#include "battle/TrajectoryCreator.h"
#include "battle/WeaponPorts.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "presentation/SoundControl.h"

namespace cg_test {

using namespace cg;

// Records every call the battle makes on the score keeper, in order.
class SolveScoreAndSaving : public Behaviour, public ScoreKeeper {
  CG_COMPONENT(SolveScoreAndSaving)
 public:
  int LockLevelScore = 0;
  std::vector<std::string> calls;

  int LevelScoreInForce() const override { return LockLevelScore; }
  void AddAirCraftDestroy(std::string name, int score) override;
  void AddLockLevelScore(int score) override;
  void AddMoney(float money) override;
  void ScoreCellsUnlocker(std::string name, bool cellUnlock, int score) override;
  int Count(const std::string& prefix) const;
};

// A sight that never locks.
class TargetIndicator : public Behaviour, public Sight {
  CG_COMPONENT(TargetIndicator)
 public:
  Ref<GameObject> LockedTarget() const override { return {}; }
  void SetSearch(float, float) override {}
  void RequestParamsUpdate() override {}
  void ShowNoLock() override {}
};

class SetTargetFrame : public Behaviour, public TargetFrames {
  CG_COMPONENT(SetTargetFrame)
 public:
  std::vector<std::string> frames;
  void SetFrame(Ref<GameObject> target, int frameType) override;
};

// A type behaviour that writes down what the flight path asked of it.
class RecordingControl : public Behaviour {
  CG_COMPONENT(RecordingControl)
 public:
  std::vector<std::string> calls;
  void EngineControl(bool active);
  void FireControl(bool active);
  void HittedVisualisation(float hittedLvl);
};

struct PathSpec {
  std::vector<Vector3> points;  // world positions; the first two are CH_0 and CH_0 (1)
  std::vector<float> speeds;
  float entryX = 0.0f;  // a fixed entry point, so tests know where the aircraft flies
  float entryY = 200.0f;
};

// Builds the named objects a battle needs. All five templates exist, stored switched off.
struct BattleFixture {
  World world;
  Scene* scene = nullptr;
  GameObject* gameMaster = nullptr;
  SolveScoreAndSaving* score = nullptr;
  EnemyActions* director = nullptr;
  GameObject* enemyTargets = nullptr;
  SelectAndLaunchAircraft* launcher = nullptr;
  GameObject* inProgress = nullptr;
  CurrentAirCruftsState* list = nullptr;
  SetTargetFrame* frames = nullptr;

  explicit BattleFixture(PathSpec path = LongPath());

  // A container template named `containerName` whose aircraft is `aircraftName`.
  GameObject& AddTemplate(const std::string& containerName, const std::string& aircraftName,
                          const PathSpec& path);
  // A container placed straight under InProgress and started, as a launch does.
  TrajectoryCreator& Launch(const std::string& containerName);
  void Step(int frames = 1, double dt = 0.02);
  std::vector<std::string> InFlightNames() const;

  static PathSpec LongPath();
};

}  // namespace cg_test
