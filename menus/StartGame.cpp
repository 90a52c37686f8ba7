// StartGame.cpp -- half a second of loading screen before the menu loads.
#include "menus/StartGame.h"

#include "menus/LoadingManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "weapons/RocketLoadingIndicatorControl.h"

namespace cg {

// Start shows an empty progress bar and "Loading: 0%" and notes the time. Update waits until the
// delay has passed, then hands the scene change to LoadingManager, which takes over the progress
// display.
CG_REFLECT(StartGame, CG_FIELD(sceneName), CG_FIELD(SceneLoading), CG_FIELD(loadingManager),
           CG_FIELD(RocketLoadingIndicatorGO), CG_FIELD(rocketLoadingIndicatorControl),
           CG_FIELD(loadingText), CG_FIELD(waitingBeforeStartTime), CG_FIELD(startGameTime),
           CG_FIELD(stepDone))

void StartGame::Start() {
  loadingManager = SceneLoading ? SceneLoading->GetComponent<LoadingManager>() : nullptr;
  if (!loadingManager) Log::Error("LoadingManager not found on SceneLoading.");
  rocketLoadingIndicatorControl =
      RocketLoadingIndicatorGO
          ? RocketLoadingIndicatorGO->GetComponent<RocketLoadingIndicatorControl>()
          : nullptr;
  if (rocketLoadingIndicatorControl)
    rocketLoadingIndicatorControl->UpdateLoadingIndicator(true, false, 0.0f);
  if (loadingText) loadingText->text = "Loading: 0%";
  // The wait counts from here, not from time zero.
  startGameTime = Time::time();
}

void StartGame::Update() {
  if (stepDone) return;
  if (Time::time() - startGameTime <= waitingBeforeStartTime) return;
  if (loadingManager) loadingManager->LoadScene(sceneName);
  // Set even when no manager was found, so the request is made at most once and later frames do
  // nothing.
  stepDone = true;
}

}  // namespace cg
