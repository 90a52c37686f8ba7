// MIG31Control.cpp -- engine, fire and damage effects of the MIG-31.
#include "battle/MIG31Control.h"

#include "battle/AircraftParts.h"
#include "names/SceneNames.h"

namespace cg {

// Start finds the fire effect and one engine flame; EngineControl switches that flame on or off,
// while HittedVisualisation recolours the same object.
CG_REFLECT(MIG31Control, CG_FIELD(Fire), CG_FIELD(Engine), CG_OP(EngineControl), CG_OP(FireControl),
           CG_OP(HittedVisualisation))

void MIG31Control::Start() {
  GameObject* parts = TypeParts(gameObject(), AircraftKind::Mig31);
  if (!parts) return;
  Fire = FindPart(*parts, names::kFire);
  Engine = FindPart(*parts, kFirstEngineName);
}

void MIG31Control::EngineControl(bool active) {
  SetEffectActive(Engine, active);
}

void MIG31Control::FireControl(bool active) {
  SetEffectActive(Fire, active);
}

// Damage changes the flame's start colour and leaves its on or off state to EngineControl.
void MIG31Control::HittedVisualisation(float hittedLvl) {
  SetStartColor(Engine, ExhaustColour(hittedLvl));
}

}  // namespace cg
