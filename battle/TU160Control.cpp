// TU160Control.cpp -- engine, fire and damage effects of the TU-160.
#include "battle/TU160Control.h"

#include "battle/AircraftParts.h"

namespace cg {

// Passes this object to the shared twin-jet helpers for start-up, engines and hits, so the class
// itself supplies only the aircraft kind and the effect references. Fire is separate and switches
// a single effect.
CG_REFLECT(TU160Control, CG_FIELD(Fire), CG_FIELD(EngineLeft), CG_FIELD(EngineRight),
           CG_OP(EngineControl), CG_OP(FireControl), CG_OP(HittedVisualisation))

void TU160Control::Start() {
  StartTwinJet(*this, AircraftKind::Tu160);
}

void TU160Control::EngineControl(bool active) {
  TwinJetEngines(*this, active);
}

void TU160Control::FireControl(bool active) {
  SetEffectActive(Fire, active);
}

void TU160Control::HittedVisualisation(float hittedLvl) {
  TwinJetHit(*this, hittedLvl);
}

}  // namespace cg
