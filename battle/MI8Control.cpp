// MI8Control.cpp -- rotor speeds and fire of the Mi-8.
#include "battle/MI8Control.h"

#include "battle/AircraftParts.h"
#include "battle/MI8MainRotorControl.h"
#include "battle/MI8SecRotorControl.h"

namespace cg {

CG_REFLECT(MI8Control, CG_FIELD(Fire), CG_FIELD(mI8SecRotorControl), CG_FIELD(mI8MainRotorControl),
           CG_OP(EngineControl), CG_OP(FireControl), CG_OP(HittedVisualisation))

void MI8Control::Start() {
  GameObject* parts = TypeParts(gameObject(), AircraftKind::Mi8);
  if (!parts) return;
  Fire = FindPart(*parts, kFireEffectName);
  if (GameObject* tail = FindPart(*parts, "SecRotor"))
    mI8SecRotorControl = tail->GetComponent<MI8SecRotorControl>();
  if (GameObject* main = FindPart(*parts, "MainRotor"))
    mI8MainRotorControl = main->GetComponent<MI8MainRotorControl>();
}

void MI8Control::EngineControl(bool active) {
  if (mI8MainRotorControl) {
    mI8MainRotorControl->RotXXch = active ? -1.3f : 0.0f;
    mI8MainRotorControl->RotYYch = active ? 30.0f : 0.0f;
    mI8MainRotorControl->RotZZch = active ? 2.0f : 0.0f;
  }
  if (mI8SecRotorControl) {
    mI8SecRotorControl->RotXXch = 0.0f;
    mI8SecRotorControl->RotYYch = 0.0f;
    mI8SecRotorControl->RotZZch = active ? 30.0f : 0.0f;
  }
}

void MI8Control::FireControl(bool active) {
  SetEffectActive(Fire, active);
}

void MI8Control::HittedVisualisation(float) {}

}  // namespace cg
