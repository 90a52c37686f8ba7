// ControlsHint.cpp -- shown once the first battle starts; gone after a turn and a shot, or a
// minute.
#include "battle/ControlsHint.h"

#include <cmath>

#include "battle/GameActions.h"
#include "battle/StartGameActions.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "presentation/FirstPersonCamera.h"

namespace cg {

// Shows a controls reminder in a battle that starts at firstBattleLevelScore and removes it after
// a turn and a shot, or after showDuration. Start fills in references that are not already set and
// hides the hint; Update waits for the battle to begin, decides once whether to show it, then
// watches the view, the launcher and the time. done_ is final: once it is set, Update returns at
// once.
CG_REFLECT(ControlsHint, CG_FIELD(startGameActions), CG_FIELD(gameActions),
           CG_FIELD(firstPersonCamera), CG_FIELD(hintLabel), CG_FIELD(hintBackground),
           CG_FIELD(firstBattleLevelScore), CG_FIELD(showDuration), CG_FIELD(turnedDegrees),
           CG_FIELD(mouseHint), CG_FIELD(touchHint), CG_FIELD(hintShown))

void ControlsHint::Start() {
  if (GameObject* master = scene().Find("GameMaster")) {
    if (!startGameActions) startGameActions = master->GetComponent<StartGameActions>();
    if (!gameActions) gameActions = master->GetComponent<GameActions>();
  }
  if (!firstPersonCamera)
    if (GameObject* player = scene().Find("Player"))
      firstPersonCamera = player->GetComponentInChildren<FirstPersonCamera>();
  if (!hintLabel) hintLabel = gameObject().GetComponentInChildren<Text>();
  if (!hintBackground) hintBackground = GetComponent<Image>();
  if (!startGameActions || !gameActions || !firstPersonCamera || !hintLabel) {
    Log::Warning("ControlsHint: the battle start, controller, look or label is missing");
    done_ = true;
  }
  // Runs even when something is missing, so a label that is enabled in the scene does not stay on
  // screen.
  Show(false);
}

void ControlsHint::Show(bool on) {
  if (hintLabel) hintLabel->enabled = on;
  if (hintBackground) hintBackground->enabled = on;
}

void ControlsHint::Hide() {
  done_ = true;
  Show(false);
}

void ControlsHint::Update() {
  if (done_) return;
  StartGameActions* start = startGameActions.get();
  GameActions* actions = gameActions.get();
  FirstPersonCamera* look = firstPersonCamera.get();
  Text* label = hintLabel.get();
  if (!start || !actions || !look || !label) return Hide();
  if (!decided_) {
    if (start->OneRun) return;  // the briefing is still open
    decided_ = true;
    if (start->LevelScore() != firstBattleLevelScore) return Hide();
    startYaw_ = look->horizontalRotation;
    startPitch_ = look->verticalRotation;
    hintShown = true;
    Show(true);
  }
  // The pause panel and the store open over it and stop the battle: the hint waits for the
  // battle, as the controls it names do.
  const bool paused = Time::timeScale() == 0.0f;
  if (label->enabled == paused) Show(!paused);
  if (paused) return;
  // A finger on the screen is the surest sign of a touch player.
  label->text = Input::touchSupported() || Input::touchCount() > 0 ? touchHint : mouseHint;
  shownFor_ += Time::deltaTime();
  if (std::fabs(look->horizontalRotation - startYaw_) > turnedDegrees ||
      std::fabs(look->verticalRotation - startPitch_) > turnedDegrees)
    turned_ = true;
  if (actions->MANPADMissilesCount != 0 || !actions->MANPADReloaded) fired_ = true;
  if ((turned_ && fired_) || shownFor_ >= showDuration) Hide();
}

}  // namespace cg
