// LoadingManager.cpp -- the scene switch behind a loading screen.
#include "menus/LoadingManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "presentation/AudioControl.h"
#include "weapons/RocketLoadingIndicatorControl.h"

namespace cg {

CG_REFLECT(LoadingManager, CG_FIELD(ScreenButs), CG_FIELD(AudioControlObj),
           CG_FIELD(loadingScreenParts), CG_FIELD(RocketLoadingIndicatorGO),
           CG_FIELD(rocketLoadingIndicatorControl), CG_FIELD(loadingText), CG_FIELD(audioControl),
           CG_FIELD(screenWidth), CG_FIELD(screenHeight), CG_OP(LoadScene))

void LoadingManager::Start() {
  screenWidth = Screen::width();
  screenHeight = Screen::height();
  FindIndicator();
}

void LoadingManager::FindIndicator() {
  if (rocketLoadingIndicatorControl) return;
  if (GameObject* indicator = RocketLoadingIndicatorGO.get())
    rocketLoadingIndicatorControl = indicator->GetComponent<RocketLoadingIndicatorControl>();
  if (!rocketLoadingIndicatorControl)
    Log::Warning("RocketLoadingIndicatorControl not found: loading shows no progress bar.");
}

std::string LoadingManager::LoadingText(float progress) {
  return "Loading: " + std::to_string(std::lround(progress * 100.0f)) + "%";
}

void LoadingManager::LoadScene(const std::string& sceneName) {
  // A second press of a menu button during a load must not start a second build.
  if (loading()) {
    Log::Warning("Already loading " + loadingOperation->sceneName + "; " + sceneName +
                 " not loaded.");
    return;
  }
  // A request before this behaviour's first frame: the screen has not been scaled yet.
  if (!started()) FindIndicator();
  Screen::SetResolution(screenWidth > 0 ? screenWidth : Screen::width(),
                        screenHeight > 0 ? screenHeight : Screen::height(), Screen::fullScreen());
  routine_ = StartRoutine(LoadSceneAsync(sceneName));
}

Routine LoadingManager::LoadSceneAsync(std::string sceneName) {
  audioControl = AudioControlObj ? AudioControlObj->GetComponent<AudioControl>() : nullptr;
  if (ScreenButs) ScreenButs->SetActive(false);
  if (audioControl) audioControl->PauseAllAudio();
  if (loadingScreenParts) loadingScreenParts->SetActive(true);
  loadingOperation = SceneLoading::LoadSceneAsync(sceneName);
  if (!loadingOperation) {
    // An unknown scene: give the player the scene back instead of a loading screen for ever.
    if (loadingScreenParts) loadingScreenParts->SetActive(false);
    if (ScreenButs) ScreenButs->SetActive(true);
    if (audioControl) audioControl->ResumePausedAudio();
    co_return;
  }
  loadingOperation->allowSceneActivation = false;
  for (;;) {
    if (loadingOperation->isDone) {
      if (loadingScreenParts) loadingScreenParts->SetActive(false);
      co_return;
    }
    float p = std::clamp(loadingOperation->progress, 0.0f, 1.0f);
    if (rocketLoadingIndicatorControl)
      rocketLoadingIndicatorControl->UpdateLoadingIndicator(true, false, p);
    if (loadingText) loadingText->text = LoadingText(p);
    if (p >= 0.9f) loadingOperation->allowSceneActivation = true;
    co_await NextFrame{};
  }
}

}  // namespace cg
