// LoadingManager.h -- the one way scenes change: a loading screen with a missile-shaped progress
// bar while the next scene builds in the background.
#pragma once

#include <memory>
#include <string>

#include "battle/SceneLoader.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

namespace cg {

class AudioControl;
class RocketLoadingIndicatorControl;

class LoadingManager : public Behaviour, public SceneLoader {
  CG_COMPONENT(LoadingManager)
 public:
  Ref<GameObject> ScreenButs;       // the scene's controls, hidden during loading; may be empty
  Ref<GameObject> AudioControlObj;  // carries AudioControl; may be empty
  Ref<GameObject> loadingScreenParts;
  Ref<GameObject> RocketLoadingIndicatorGO;
  Ref<RocketLoadingIndicatorControl> rocketLoadingIndicatorControl;
  Ref<Text> loadingText;
  Ref<AudioControl> audioControl;  // found at the start of a load
  std::shared_ptr<AsyncOperation> loadingOperation;
  int screenWidth = 0;  // pixels when the scene started: the settings may scale it down later
  int screenHeight = 0;

  void Start() override;

  // A request while a load runs is ignored: the first one wins.
  void LoadScene(const std::string& sceneName) override;
  bool loading() const { return loadingOperation != nullptr; }

  // "Loading: 45%" for 0.45.
  static std::string LoadingText(float progress);

 private:
  void FindIndicator();
  Routine LoadSceneAsync(std::string sceneName);
  RoutineHandle routine_;
};

}  // namespace cg
