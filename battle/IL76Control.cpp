// IL76Control.cpp -- engine, fire and damage effects of the IL-76.
#include "battle/IL76Control.h"

#include "battle/AircraftParts.h"

namespace cg {

CG_REFLECT(IL76Control, CG_FIELD(Fire), CG_FIELD(EngineLeft), CG_FIELD(EngineRight),
           CG_OP(EngineControl), CG_OP(FireControl), CG_OP(HittedVisualisation))

void IL76Control::Start() {
  GameObject* parts = FindParts(gameObject(), "IL-76_Parts");
  if (!parts) return;
  Fire = FindPart(*parts, kFireEffectName);
  EngineLeft = FindPart(*parts, "Engines/RocketTail_old");
  EngineRight = FindPart(*parts, "Engines/RocketTail_old_2");
}

void IL76Control::EngineControl(bool active) {
  if (EngineLeft) EngineLeft->SetActive(active);
  if (EngineRight) EngineRight->SetActive(active);
}

void IL76Control::FireControl(bool active) {
  if (Fire) Fire->SetActive(active);
}

void IL76Control::HittedVisualisation(float hittedLvl) {
  // Exactly 200 is the undamaged model; anything else smokes black.
  const Color c = hittedLvl != 200.0f ? Color(0, 0, 0, 1) : Color(1, 1, 1, 1);
  SetStartColor(EngineLeft, c);
  SetStartColor(EngineRight, c);
}

}  // namespace cg
