// StartGameActions.h -- the battle start: briefing at low level scores, then waves, look control
// and the fading enemy-side text.
#pragma once

#include "battle/ScoreKeeper.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class BriefingController;
class EnemyActions;
class FirstPersonCamera;

class StartGameActions : public Behaviour {
  CG_COMPONENT(StartGameActions)
 public:
  Ref<GameObject> briefingControlObj;
  Ref<BriefingController> briefingController;
  Ref<EnemyActions> enemyActions;
  Ref<ScoreKeeper> solveScore;  // SolveScoreAndSaving; source of LockLevelScore
  Ref<GameObject> playerControlObj;
  Ref<FirstPersonCamera> firstPersonCamera;  // its onPlayerRotating is off during the briefing
  float duration_enemy_side = 6.0f;          // s of game time
  RoutineHandle fadeTextEnemySide;           // the running FadeText_enemy_side
  Ref<GameObject> enemy_side_text;
  bool firstStart = true;
  bool OneRun = true;

  void Start() override;
  void Update() override;
  // The score keeper's level score (0 without one).
  int LevelScore() const;

 private:
  void StartBattle();
  void SetLookControl(bool on);
  Routine FadeText_enemy_side();
};

}  // namespace cg
