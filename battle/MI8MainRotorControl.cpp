// MI8MainRotorControl.cpp -- the rotor steps of RotorSteps.h under this class.
#include "battle/MI8MainRotorControl.h"

#include "battle/RotorSteps.h"

namespace cg {

CG_REFLECT(MI8MainRotorControl, CG_FIELD(RotXXch), CG_FIELD(RotYYch), CG_FIELD(RotZZch),
           CG_FIELD(RotXX), CG_FIELD(RotYY), CG_FIELD(RotZZ))

void MI8MainRotorControl::Update() {
  FrameRotorStep<SpinAxis::Y>(*this);
}

}  // namespace cg
