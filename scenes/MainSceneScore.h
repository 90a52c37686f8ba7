// MainSceneScore.h -- the score heads-up display of the battle scene and its score keeper.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace cg {

// Builds the five score cells, the money display, the level-score labels, the levels-left
// message, the save indicator and the city state under "ScreenArea", and puts the score keeper
// on "GameMaster" with its references. Call it once the enemies exist ("EnemyTargets").
void BuildMainSceneScore(Scene& scene, GameObject& gameMaster, GameObject& screenArea);

}  // namespace cg
