// ButtonsActions.cpp -- button handlers; the battle stops by time scale 0 behind its panels.
#include "battle/ButtonsActions.h"

#include "battle/GameActions.h"
#include "battle/SceneLoaderLink.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "presentation/AudioControl.h"

namespace cg {
namespace {
// Handles the battle screen's buttons: weapon orders are passed to GameActions, and the others
// open or close panels, change scene or quit. Start must first find the links that the handlers
// share. Opening a panel hides the screen controls, pauses the audio and sets the time scale to 0,
// and the matching close handler undoes all of it. Leaving for another scene also has to set the
// time running again.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void ButtonsActions::Start() {
  // Looked up before the GameMaster checks, so panels and scene changes still have their links
  // when Start returns early.
  loadingManager = SceneLoaderLink::Find(SceneLoading.get());
  audioControl = AudioControlObj ? AudioControlObj->GetComponent<AudioControl>() : nullptr;
  GameObject* master = scene().Find("GameMaster");
  if (!master) {
    Log::Error("GameMaster object not found.");
    return;
  }
  gameActions = master->GetComponent<GameActions>();
  if (!gameActions) {
    Log::Error("GameActions not found on GameMaster.");
    return;
  }
  // Reached only when GameActions was found; the four weapon handlers do nothing until then.
  AllRight = true;
}

void ButtonsActions::Fire() {
  if (AllRight && gameActions) gameActions->Fire();
}
void ButtonsActions::StartAntiHeliTurret() {
  if (AllRight && gameActions) gameActions->StartAntiHeliTurret();
}
void ButtonsActions::StartAntiPlaneTurret() {
  if (AllRight && gameActions) gameActions->StartAntiPlaneTurret();
}
void ButtonsActions::StartRadar() {
  if (AllRight && gameActions) gameActions->StartRadar();
}

// Shared by Pause and Store. Each panel has its own closing method, because BackToGame hides only
// the pause panel and CloseStore only the store.
void ButtonsActions::OpenPanel(const Ref<GameObject>& panel) {
  SetShown(panel, true);
  if (AudioControl* audio = audioControl.get()) audio->PauseAllAudio();
  Time::SetTimeScale(0.0f);
  SetShown(ScreenParts, false);
}

void ButtonsActions::Pause() {
  OpenPanel(PausePanel);
}
void ButtonsActions::Store() {
  OpenPanel(StorePanel);
}

void ButtonsActions::BackToGame() {
  SetShown(ScreenParts, true);
  HideChangeLabels();
  if (AudioControl* audio = audioControl.get()) audio->ResumePausedAudio();
  Time::SetTimeScale(1.0f);
  SetShown(PausePanel, false);
}

void ButtonsActions::CloseStore() {
  SetShown(ScreenParts, true);
  HideChangeLabels();
  if (AudioControl* audio = audioControl.get()) audio->ResumePausedAudio();
  Time::SetTimeScale(1.0f);
  SetShown(StorePanel, false);
}

// Closes the open panel, or pauses when there is none. With the screen controls hidden and neither
// panel up, the key does nothing.
void ButtonsActions::BackKey() {
  auto shown = [](const Ref<GameObject>& object) {
    const GameObject* o = object.get();
    return o && o->activeInHierarchy();
  };
  if (shown(StorePanel)) {
    CloseStore();
  } else if (shown(PausePanel)) {
    BackToGame();
  } else if (shown(ScreenParts)) {
    Pause();
  }
}

// Prefers the loader component found in Start; without one, the scene is loaded directly after a
// warning.
void ButtonsActions::LoadScene(const std::string& sceneName) {
  if (Component* loader = loadingManager.get()) {
    SceneLoaderLink::Get().loadScene(*loader, sceneName);
    return;
  }
  Log::Warning("LoadingManager not found; loading " + sceneName + " directly.");
  SceneLoading::LoadScene(sceneName);
}

void ButtonsActions::GameMenu() {
  LoadScene(menuSceneName);
  SetShown(PausePanel, false);
  // The time scale is not a property of the scene, so the 0 set by the pause panel must not be
  // left behind.
  Time::SetTimeScale(1.0f);
}

void ButtonsActions::RestartCurrentScene() {
  // The handler goes on using its own members after this call, so it relies on the load not
  // destroying this object at once.
  LoadScene(scene().name());
  BackToGame();
}

void ButtonsActions::ExitGame() {
  SceneLoading::Quit();
}

void ButtonsActions::HideChangeLabels() {
  // Labels are made transparent, not deactivated, and unset ones are skipped. The list holds
  // pointers to the members, so no reference is copied.
  for (const Ref<Text>* label : {&moneyChangeText, &mi8ChangeText, &ka52ChangeText,
                                 &mig31ChangeText, &il76ChangeText, &tu160ChangeText})
    if (Text* t = label->get()) t->SetAlpha(0.0f);
}

CG_REFLECT(ButtonsActions, CG_FIELD(AllRight), CG_FIELD(gameActions), CG_FIELD(ScreenParts),
           CG_FIELD(PausePanel), CG_FIELD(StorePanel), CG_FIELD(AudioControlObj),
           CG_FIELD(menuSceneName), CG_FIELD(SceneLoading), CG_FIELD(moneyChangeText),
           CG_FIELD(mi8ChangeText), CG_FIELD(ka52ChangeText), CG_FIELD(mig31ChangeText),
           CG_FIELD(il76ChangeText), CG_FIELD(tu160ChangeText), CG_FIELD(loadingManager),
           CG_FIELD(audioControl), CG_OP(Fire), CG_OP(StartAntiHeliTurret),
           CG_OP(StartAntiPlaneTurret), CG_OP(StartRadar), CG_OP(Pause), CG_OP(Store),
           CG_OP(CloseStore), CG_OP(GameMenu), CG_OP(RestartCurrentScene), CG_OP(ExitGame),
           CG_OP(BackToGame))

}  // namespace cg
