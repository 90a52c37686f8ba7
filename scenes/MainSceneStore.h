// MainSceneStore.h -- the store panel of the battle scene: the main page with one tile per
// weapon, the five upgrade pages, and the marker on the store button.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace cg {

// Builds "StorePanel" under "ScreenArea" (above everything else on the battle screen), wires
// it to the battle's buttons and to the score keeper on "GameMaster", and puts the pulsing
// marker on "MainScreenParts/StoreButton". Call it after the player's weapons and the score
// display are built.
void BuildMainSceneStore(Scene& scene, GameObject& screenArea);

}  // namespace cg
