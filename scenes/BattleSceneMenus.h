// BattleSceneMenus.h -- what the menus add to the battle scene: the scene loader with its loading
// screen (the battle's restart and menu buttons go through it) and the settings behaviours.
#pragma once

#include "platform/core/Scene.h"

namespace cg {

// The last build step of "MainScene": needs "GameSetttings", "Player/Main Camera", "ScreenArea"
// (with ButtonsActions) and "AudioControl".
void AddMenusToBattle(Scene& scene);

}  // namespace cg
