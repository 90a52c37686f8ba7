// ButtonsActions.h -- the battle screen's buttons: fire, the three systems, pause, store and exits.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace cg {

class GameActions;
class AudioControl;

class ButtonsActions : public Behaviour {
  CG_COMPONENT(ButtonsActions)
 public:
  bool AllRight = false;
  Ref<GameActions> gameActions;  // on "GameMaster"
  Ref<GameObject> ScreenParts;   // the battle screen's controls
  Ref<GameObject> PausePanel;
  Ref<GameObject> StorePanel;
  Ref<GameObject> AudioControlObj;  // carries AudioControl
  std::string menuSceneName = "StartMenu";
  Ref<GameObject> SceneLoading;  // carries LoadingManager
  // The fading change labels of the money counter and of the five kill counters.
  Ref<Text> moneyChangeText;
  Ref<Text> mi8ChangeText;
  Ref<Text> ka52ChangeText;
  Ref<Text> mig31ChangeText;
  Ref<Text> il76ChangeText;
  Ref<Text> tu160ChangeText;
  Ref<Component> loadingManager;  // LoadingManager, called through SceneLoaderLink
  Ref<AudioControl> audioControl;

  void Start() override;

  void Fire();
  void StartAntiHeliTurret();
  void StartAntiPlaneTurret();
  void StartRadar();
  void Pause();
  void Store();
  void CloseStore();
  void GameMenu();
  void RestartCurrentScene();
  void ExitGame();
  void BackToGame();
  // The back key (Escape): closes the store or the pause panel when one is open, else pauses
  // the running battle; with the briefing or a scene load on screen it does nothing.
  void BackKey();

 private:
  void LoadScene(const std::string& sceneName);
  void HideChangeLabels();
  void OpenPanel(const Ref<GameObject>& panel);
};

}  // namespace cg
