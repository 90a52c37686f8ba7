// MainSceneWorld.h -- the world around the battle: the sky of the day, the ground with its
// river, roads and woods, the capital's skyline and the observation post.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace cg {

// The battle's sky; the rules are the same under each.
enum class BattleSkyKind { Day, Dusk, Night };

struct BattleSky {
  BattleSkyKind kind = BattleSkyKind::Day;
  bool haze = false;  // thick air: the distance fades sooner
};

// Chosen from the battle's random sequence without taking from it, so a seeded battle has its
// own sky and plays exactly as it would under any other; the kind set below wins over the
// seed's (the haze stays the seed's).
BattleSky ChooseBattleSky();
// The kind of sky every battle built from now on has (the command line's --sky); none: the
// seed's again.
void SetBattleSkyKind(std::optional<BattleSkyKind> kind);
// "day", "dusk" or "night"; none for anything else.
std::optional<BattleSkyKind> BattleSkyKindNamed(std::string_view name);

// "Directional Light" and "Sky" set for the sky; at night also "NightLights" (sweeping
// searchlights and tracer fire on the horizon).
void BuildSkyAndLight(Scene& scene, const BattleSky& sky);

// "Woods": clusters of low-poly trees over the plain and the hills, clear of the river, the
// roads, the capital and the post.
void BuildWoods(Scene& scene);

// The post the player stands on at `ground` (its foot): concrete, a sandbag parapet, a mast.
GameObject& BuildObservationPost(Scene& scene, Vector3 ground, float height);

}  // namespace cg
