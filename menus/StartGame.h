// StartGame.h -- the start scene: shows the loading screen, then moves on to the menu.
#pragma once

#include <string>

#include "names/SceneNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace cg {

class LoadingManager;
class RocketLoadingIndicatorControl;

class StartGame : public Behaviour {
  CG_COMPONENT(StartGame)
 public:
  std::string sceneName = names::kStartMenu;
  Ref<GameObject> SceneLoading;  // carries the LoadingManager
  Ref<LoadingManager> loadingManager;
  Ref<GameObject> RocketLoadingIndicatorGO;
  Ref<RocketLoadingIndicatorControl> rocketLoadingIndicatorControl;
  Ref<Text> loadingText;
  float waitingBeforeStartTime = 0.5f;  // s of game time
  float startGameTime = 0.0f;
  bool stepDone = false;

  void Start() override;
  void Update() override;
};

}  // namespace cg
