// MI8Control.h -- the Mi-8 transport helicopter: main and tail rotors, fire. It shows no damage.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class MI8SecRotorControl;
class MI8MainRotorControl;

class MI8Control : public Behaviour {
  CG_COMPONENT(MI8Control)
 public:
  Ref<GameObject> Fire;  // the burning-wreck effect
  Ref<MI8SecRotorControl> mI8SecRotorControl;
  Ref<MI8MainRotorControl> mI8MainRotorControl;

  void EngineControl(bool active);
  void FireControl(bool active);
  void HittedVisualisation(float hittedLvl);

  void Start() override;
};

}  // namespace cg
