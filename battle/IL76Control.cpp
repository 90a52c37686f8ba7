// IL76Control.cpp -- engine, fire and damage effects of the IL-76.
#include "battle/IL76Control.h"

#include "battle/AircraftParts.h"

namespace cg {

// Passes itself to the twin-jet helpers for setup, engine switching and hit display, with
// AircraftKind::Il76 naming the type at start. The fire effect is switched here directly, through
// SetEffectActive.
CG_REFLECT(IL76Control, CG_FIELD(Fire), CG_FIELD(EngineLeft), CG_FIELD(EngineRight),
           CG_OP(EngineControl), CG_OP(FireControl), CG_OP(HittedVisualisation))

void IL76Control::Start() {
  StartTwinJet(*this, AircraftKind::Il76);
}

void IL76Control::EngineControl(bool active) {
  TwinJetEngines(*this, active);
}

void IL76Control::FireControl(bool active) {
  SetEffectActive(Fire, active);
}

void IL76Control::HittedVisualisation(float hittedLvl) {
  TwinJetHit(*this, hittedLvl);
}

}  // namespace cg
