// AircraftParts.h -- look-ups shared by the aircraft type behaviours.
#pragma once

#include <string_view>

#include "platform/core/GameObject.h"

namespace cg {

// The name of the burning-wreck particle effect under every type's parts object.
inline constexpr const char* kFireEffectName = "Fire";

// The direct child `name` of the aircraft, with a warning when the model lacks it.
GameObject* FindParts(const GameObject& aircraft, std::string_view name);
// A child or "a/b" path below the parts object, with a warning when it is missing.
GameObject* FindPart(const GameObject& parts, std::string_view path);
// The exhaust colour of an engine flame object's particle effect.
void SetStartColor(const Ref<GameObject>& engine, Color color);

}  // namespace cg
