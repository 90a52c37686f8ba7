// KA52Control.cpp -- rotor speeds, fire and damage smoke of the Ka-52.
#include "battle/KA52Control.h"

#include "battle/AircraftParts.h"
#include "battle/KA52DownRotor.h"
#include "battle/KA52UpRotor.h"
#include "battle/RotorSteps.h"
#include "names/SceneNames.h"

namespace cg {

// Start looks up the helicopter's parts and keeps references to them, and the three operations act
// through those. EngineControl writes changes into the rotor components, which turn themselves on
// physics steps; fire and smoke are switched as whole objects.
CG_REFLECT(KA52Control, CG_FIELD(Fire), CG_FIELD(Smoke), CG_FIELD(kA52UpRotor),
           CG_FIELD(kA52DownRotor), CG_OP(EngineControl), CG_OP(FireControl),
           CG_OP(HittedVisualisation))

void KA52Control::Start() {
  GameObject* parts = TypeParts(gameObject(), AircraftKind::Ka52);
  if (!parts) return;
  Fire = FindPart(*parts, names::kFire);
  Smoke = FindPart(*parts, names::kHittedSmoke);
  if (GameObject* up = FindPart(*parts, names::Path(names::kRotors, names::kRotUpCenter)))
    kA52UpRotor = up->GetComponent<KA52UpRotor>();
  if (GameObject* down = FindPart(*parts, names::Path(names::kRotors, names::kRotDownCenter)))
    kA52DownRotor = down->GetComponent<KA52DownRotor>();
}

void KA52Control::EngineControl(bool active) {
  // The coaxial rotors turn against each other.
  SetRotorChanges(kA52UpRotor.get(), Vector3(0.0f, active ? -20.0f : 0.0f, 0.0f));
  // From angle 0, a turn takes 18 steps (18 x 20 = 360). A change of 0 leaves the rotor at the
  // angle it has reached.
  SetRotorChanges(kA52DownRotor.get(), Vector3(0.0f, active ? 20.0f : 0.0f, 0.0f));
}

void KA52Control::FireControl(bool active) {
  SetEffectActive(Fire, active);
}

// Smoke has no grades: each level other than kUndamagedHitLevel shows it in full.
void KA52Control::HittedVisualisation(float hittedLvl) {
  SetEffectActive(Smoke, hittedLvl != kUndamagedHitLevel);
}

}  // namespace cg
