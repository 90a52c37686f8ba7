// AircraftParts.cpp -- part look-ups with a warning for a template that lacks one.
#include "battle/AircraftParts.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"

namespace cg {

// Finds a model's parts by name and drives their effects. A failed look-up logs a warning and
// returns null, which the effect setters skip, so a model lacking a part simply goes without that
// effect.
GameObject* FindParts(const GameObject& aircraft, std::string_view name) {
  GameObject* parts = aircraft.FindChild(name);
  if (!parts) Log::Warning("Target object not found: " + std::string(name));
  return parts;
}

// Takes a reference, so a null from FindParts must be caught first, as StartTwinJet does.
GameObject* FindPart(const GameObject& parts, std::string_view path) {
  GameObject* part = parts.FindChild(path);
  if (!part) Log::Warning("Target object not found: " + parts.name() + "/" + std::string(path));
  return part;
}

void SetStartColor(const Ref<GameObject>& engine, Color color) {
  if (!engine) return;
  if (auto* effect = engine->GetComponent<ParticleSystem>()) effect->startColor = color;
}

GameObject* TypeParts(const GameObject& aircraft, AircraftKind kind) {
  return FindParts(aircraft, AircraftTypeOf(kind).parts);
}

void SetEffectActive(const Ref<GameObject>& effect, bool active) {
  if (effect) effect->SetActive(active);
}

// The comparison is exact: 200 gives white, while 199 or 0 gives black.
Color ExhaustColour(float hittedLvl) {
  return hittedLvl != kUndamagedHitLevel ? Color(0, 0, 0, 1) : Color(1, 1, 1, 1);
}

}  // namespace cg
