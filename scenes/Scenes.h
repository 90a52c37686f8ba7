// Scenes.h -- registers every scene of the game with the scene registry.
#pragma once

namespace cg {

void RegisterAllScenes();

// One per scene; each lives in the scene's own builder file.
void RegisterDemoScene();
void RegisterMainScene();
void RegisterStartScene();
void RegisterStartMenuScene();
// The online part of the menu scene (scenes/StartMenuOnline.h).
void RegisterStartMenuOnline();

}  // namespace cg
