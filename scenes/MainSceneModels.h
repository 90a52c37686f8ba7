// MainSceneModels.h -- procedural content of the battle scene: aircraft templates, terrain and
// the capital.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "scenes/MainSceneDesign.h"

namespace cg {

// One aircraft container template under `enemyTargets`, stored switched off. Its flight path
// pays `gameMaster` and reports to `inProgress`.
GameObject& BuildAircraftTemplate(GameObject& enemyTargets, const AircraftDesign& design,
                                  GameObject& gameMaster, GameObject& inProgress);
// "Terrain": the ground the wrecks fall onto and the player stands on, with its river, roads
// and woods (MainSceneWorld.cpp).
GameObject& BuildTerrain(Scene& scene);
// "Capital": the skyline behind the player, its towers, domes and bridges; `night` lights its
// windows (MainSceneWorld.cpp).
GameObject& BuildCapital(Scene& scene, bool night = false);

}  // namespace cg
