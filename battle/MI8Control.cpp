// MI8Control.cpp -- rotor speeds and fire of the Mi-8.
#include "battle/MI8Control.h"

#include "battle/AircraftParts.h"
#include "battle/MI8MainRotorControl.h"
#include "battle/MI8SecRotorControl.h"
#include "battle/RotorSteps.h"
#include "names/SceneNames.h"

namespace cg {

// Start finds the fire effect and the two rotor components, and EngineControl hands each rotor its
// changes. The rotors then turn in their own Update, so nothing here runs per frame.
CG_REFLECT(MI8Control, CG_FIELD(Fire), CG_FIELD(mI8SecRotorControl), CG_FIELD(mI8MainRotorControl),
           CG_OP(EngineControl), CG_OP(FireControl), CG_OP(HittedVisualisation))

void MI8Control::Start() {
  GameObject* parts = TypeParts(gameObject(), AircraftKind::Mi8);
  if (!parts) return;
  Fire = FindPart(*parts, names::kFire);
  if (GameObject* tail = FindPart(*parts, names::kSecRotor))
    mI8SecRotorControl = tail->GetComponent<MI8SecRotorControl>();
  if (GameObject* main = FindPart(*parts, names::kMainRotor))
    mI8MainRotorControl = main->GetComponent<MI8MainRotorControl>();
}

void MI8Control::EngineControl(bool active) {
  // X and Z are tilt angles that the rotor step copies as they stand; Y is the spin, 30 x 30 = 900
  // degrees a second. Engine off also zeroes the tilt.
  SetRotorChanges(mI8MainRotorControl.get(),
                  active ? Vector3(-1.3f, 30.0f, 2.0f) : Vector3(0.0f, 0.0f, 0.0f));
  SetRotorChanges(mI8SecRotorControl.get(), Vector3(0.0f, 0.0f, active ? 30.0f : 0.0f));
}

void MI8Control::FireControl(bool active) {
  SetEffectActive(Fire, active);
}

// CG_OP names this operation, so it stays although its body is empty.
void MI8Control::HittedVisualisation(float) {}

}  // namespace cg
