// KA52DownRotor.cpp -- the rotor steps of RotorSteps.h under this class.
#include "battle/KA52DownRotor.h"

#include "battle/RotorSteps.h"

namespace cg {

CG_REFLECT(KA52DownRotor, CG_FIELD(RotXXch), CG_FIELD(RotYYch), CG_FIELD(RotZZch), CG_FIELD(RotXX),
           CG_FIELD(RotYY), CG_FIELD(RotZZ))

void KA52DownRotor::FixedUpdate() {
  FixedRotorStep(*this);
}

}  // namespace cg
