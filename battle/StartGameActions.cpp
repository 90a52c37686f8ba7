// StartGameActions.cpp -- the start sequence, independent of the time scale.
#include "battle/StartGameActions.h"

#include "battle/BriefingController.h"
#include "battle/EnemyActions.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "presentation/FirstPersonCamera.h"

namespace cg {

// Start collects the components, then Update waits for one of two ways into the battle: a high
// level score, or the end of the briefing. Both go through StartBattle and clear OneRun, after
// which Update does nothing.
CG_REFLECT(StartGameActions, CG_FIELD(briefingControlObj), CG_FIELD(briefingController),
           CG_FIELD(enemyActions), CG_FIELD(solveScore), CG_FIELD(playerControlObj),
           CG_FIELD(firstPersonCamera), CG_FIELD(duration_enemy_side), CG_FIELD(enemy_side_text),
           CG_FIELD(firstStart), CG_FIELD(OneRun))

void StartGameActions::Start() {
  if (briefingControlObj)
    briefingController = briefingControlObj->GetComponent<BriefingController>();
  // A missing component is logged and then tolerated, since later uses check for null.
  if (!briefingController) Log::Warning("Component not found: BriefingController");
  enemyActions = GetComponent<EnemyActions>();
  if (!enemyActions) Log::Error("Component not found: EnemyActions");
  solveScore = GetComponent<ScoreKeeper>();
  if (!solveScore) Log::Warning("Component not found: SolveScoreAndSaving");
  if (playerControlObj) firstPersonCamera = playerControlObj->GetComponent<FirstPersonCamera>();
  if (!firstPersonCamera) Log::Warning("Component not found: FirstPersonCamera");
}

int StartGameActions::LevelScore() const {
  const ScoreKeeper* keeper = solveScore.get();
  return keeper ? keeper->LevelScoreInForce() : 0;
}

void StartGameActions::SetLookControl(bool on) {
  if (FirstPersonCamera* look = firstPersonCamera.get()) look->onPlayerRotating = on;
}

void StartGameActions::Update() {
  if (!OneRun) return;
  // A score of 25 still gets the briefing, 26 skips it. The score is read each frame until the
  // start, so passing 25 during the briefing also starts the battle.
  if (LevelScore() > 25) {
    StartBattle();
    firstStart = false;
    OneRun = false;
  } else if (firstStart) {
    // Look control stays off until StartBattle turns it back on.
    SetLookControl(false);
    if (briefingController) briefingController->StartBriefing();
    firstStart = false;
  }
  // Without a briefing panel there is nothing to wait for.
  const bool briefingEnded = !briefingController || briefingController->briefingEnded;
  // OneRun is tested again because the score branch above may have started the battle in this same
  // call.
  if (briefingEnded && OneRun) {
    StartBattle();
    OneRun = false;
  }
}

void StartGameActions::StartBattle() {
  // Stopping the earlier routine leaves one timer in charge of the text.
  StopRoutine(fadeTextEnemySide);
  fadeTextEnemySide = StartRoutine(FadeText_enemy_side());
  if (enemyActions) enemyActions->StartRunSequance = true;
  SetLookControl(true);
}

Routine StartGameActions::FadeText_enemy_side() {
  float elapsed = 0.0f;
  // The text stays unchanged while game time adds up to the duration, then is switched off in one
  // go; a duration of 0 hides it without waiting a frame.
  while (elapsed < duration_enemy_side) {
    elapsed += Time::deltaTime();
    co_await NextFrame{};
  }
  if (enemy_side_text) enemy_side_text->SetActive(false);
}

}  // namespace cg
