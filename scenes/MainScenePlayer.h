// MainScenePlayer.h -- the player's weapon objects of the battle scene.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace cg {

// Adds the sight, look control, launchers, missile templates and weapon widgets to the objects
// the battle scene builder made: "Player" (with "Main Camera"), "Missiles" and "ScreenArea".
void BuildMainScenePlayer(Scene& scene, GameObject& player, GameObject& missiles,
                          GameObject& screenArea);

}  // namespace cg
