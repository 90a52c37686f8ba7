// GameExit.cpp -- Escape quits from the menu and pauses or resumes a battle.
#include "battle/GameExit.h"

#include "battle/ButtonsActions.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"

namespace cg {

CG_REFLECT(GameExit, CG_FIELD(battleButtons), CG_OP(AppExit))

void GameExit::Start() {
  battleButtons = scene().FindObjectOfType<ButtonsActions>();
}

void GameExit::AppExit() {
  SceneLoading::Quit();
}

void GameExit::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape) || EventSystem::Instance().keysTakenByField()) return;
  if (ButtonsActions* buttons = battleButtons.get()) {
    buttons->BackKey();
    return;
  }
  AppExit();
}

}  // namespace cg
