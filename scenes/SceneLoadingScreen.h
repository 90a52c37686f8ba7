// SceneLoadingScreen.h -- the objects every scene shares with the menus: "SceneLoading" (the
// scene loader and its loading screen) and the settings behaviours with the frame counter.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace cg {

class LoadingManager;

// Builds "SceneLoading" with the LoadingManager, its loading screen "LoadingScreen" (shown at
// once when `shownAtStart`), the missile-shaped bar "LoadingIndicator" and "LoadingText".
LoadingManager& BuildSceneLoading(Scene& scene, bool shownAtStart);

// Puts SettingsControl and FPSControl on "GameSetttings/SettingsControl" and
// "GameSetttings/FPScontrol" (made by AddGameSettingsObjects) and builds the frame counter.
// `mainCamera` gets the graphics level's far clip; it may be null.
void AddSettingsBehaviours(Scene& scene, Camera* mainCamera);

// The missile picture the loading bar is made of ("MissileSilhouette"), white on clear.
void EnsureMissileSilhouette();

}  // namespace cg
