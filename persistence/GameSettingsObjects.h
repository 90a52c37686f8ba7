// GameSettingsObjects.h -- the settings objects every scene with settings carries.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace cg {

// Creates "GameSetttings" with the children "GameSaveLoad" (SaveLoadData_1_3 and
// SaveLoadData), "SettingsControl" and "FPScontrol" (the last two left for the settings
// behaviours). Returns "GameSetttings".
GameObject& AddGameSettingsObjects(Scene& scene);

}  // namespace cg
