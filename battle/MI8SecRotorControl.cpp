// MI8SecRotorControl.cpp -- the rotor steps of RotorSteps.h under this class.
#include "battle/MI8SecRotorControl.h"

#include "battle/RotorSteps.h"

namespace cg {

CG_REFLECT(MI8SecRotorControl, CG_FIELD(RotXXch), CG_FIELD(RotYYch), CG_FIELD(RotZZch),
           CG_FIELD(RotXX), CG_FIELD(RotYY), CG_FIELD(RotZZ))

void MI8SecRotorControl::Update() {
  FrameRotorStep<SpinAxis::Z>(*this);
}

}  // namespace cg
