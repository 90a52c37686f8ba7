// MainSceneBatteries.h -- the battle scene's HAWK and S-300 batteries, the radar and the
// battery missile templates.
#pragma once

#include "platform/core/Scene.h"

namespace cg {

// "TurretsSystem" with the three system fronts, "HAWK_one"/"HAWK_two", "S300_one"/"S300_two"
// and "RadarTrack", placed in front of the observation post to both sides; the templates
// "HAWKMissile" and "S300Missile" under "Missiles". Needs "GameMaster", "Missiles" and
// "EnemyTargets/InProgress" to exist.
void BuildMainSceneBatteries(Scene& scene);

}  // namespace cg
