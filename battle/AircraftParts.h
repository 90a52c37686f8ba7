// AircraftParts.h -- look-ups shared by the aircraft type behaviours.
#pragma once

#include <string_view>

#include "battle/AircraftTypes.h"
#include "names/SceneNames.h"
#include "platform/core/GameObject.h"

namespace cg {

// The direct child `name` of the aircraft, with a warning when the model lacks it.
GameObject* FindParts(const GameObject& aircraft, std::string_view name);
// A child or "a/b" path below the parts object, with a warning when it is missing.
GameObject* FindPart(const GameObject& parts, std::string_view path);
// The exhaust colour of an engine flame object's particle effect.
void SetStartColor(const Ref<GameObject>& engine, Color color);

// The parts object of a type's model under the aircraft, as FindParts.
GameObject* TypeParts(const GameObject& aircraft, AircraftKind kind);
// Shows or hides an effect object the model may lack.
void SetEffectActive(const Ref<GameObject>& effect, bool active);

// The hit level the flight path reports for an undamaged aircraft; anything else shows damage.
inline constexpr float kUndamagedHitLevel = 200.0f;
// An engine's exhaust: white while undamaged, soot-black once hit.
Color ExhaustColour(float hittedLvl);

// The engine flames of the jets under the same path in every model.
inline const std::string kFirstEngineName = names::Path(names::kEngines, names::kRocketTail_old);
inline const std::string kSecondEngineName = names::Path(names::kEngines, names::kRocketTail_old_2);

// The two-engine jets (Il-76, Tu-160) are separate classes with the same parts and effects.
template <class Jet>
void StartTwinJet(Jet& jet, AircraftKind kind) {
  GameObject* parts = TypeParts(jet.gameObject(), kind);
  if (!parts) return;
  jet.Fire = FindPart(*parts, names::kFire);
  jet.EngineLeft = FindPart(*parts, kFirstEngineName);
  jet.EngineRight = FindPart(*parts, kSecondEngineName);
}

template <class Jet>
void TwinJetEngines(Jet& jet, bool active) {
  SetEffectActive(jet.EngineLeft, active);
  SetEffectActive(jet.EngineRight, active);
}

template <class Jet>
void TwinJetHit(Jet& jet, float hittedLvl) {
  const Color c = ExhaustColour(hittedLvl);
  SetStartColor(jet.EngineLeft, c);
  SetStartColor(jet.EngineRight, c);
}

}  // namespace cg
