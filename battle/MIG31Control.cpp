// MIG31Control.cpp -- engine, fire and damage effects of the MIG-31.
#include "battle/MIG31Control.h"

#include "battle/AircraftParts.h"

namespace cg {

CG_REFLECT(MIG31Control, CG_FIELD(Fire), CG_FIELD(Engine), CG_OP(EngineControl), CG_OP(FireControl),
           CG_OP(HittedVisualisation))

void MIG31Control::Start() {
  GameObject* parts = FindParts(gameObject(), "MIG-31_Parts");
  if (!parts) return;
  Fire = FindPart(*parts, kFireEffectName);
  Engine = FindPart(*parts, "Engines/RocketTail_old");
}

void MIG31Control::EngineControl(bool active) {
  if (Engine) Engine->SetActive(active);
}

void MIG31Control::FireControl(bool active) {
  if (Fire) Fire->SetActive(active);
}

void MIG31Control::HittedVisualisation(float hittedLvl) {
  // Exactly 200 is the undamaged model; anything else smokes black.
  const Color c = hittedLvl != 200.0f ? Color(0, 0, 0, 1) : Color(1, 1, 1, 1);
  SetStartColor(Engine, c);
}

}  // namespace cg
