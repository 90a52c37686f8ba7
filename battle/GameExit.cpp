// GameExit.cpp -- Escape quits.
#include "battle/GameExit.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace cg {

// Checks for Escape each frame and, on the frame the key goes down, quits through AppExit, which
// is also a reflected operation.
CG_REFLECT(GameExit, CG_OP(AppExit))

void GameExit::AppExit() {
  SceneLoading::Quit();
}

void GameExit::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) AppExit();
}

}  // namespace cg
