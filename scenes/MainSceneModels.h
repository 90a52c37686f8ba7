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
// "Terrain": the ground the wrecks fall onto and the player stands on.
GameObject& BuildTerrain(Scene& scene);
// "Capital": a few blocks, towers and a spire behind the player.
GameObject& BuildCapital(Scene& scene);

}  // namespace cg
