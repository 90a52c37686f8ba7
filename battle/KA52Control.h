// KA52Control.h -- the Ka-52 attack helicopter: counter-rotating rotors, fire, damage smoke.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class KA52UpRotor;
class KA52DownRotor;

class KA52Control : public Behaviour {
  CG_COMPONENT(KA52Control)
 public:
  Ref<GameObject> Fire;   // the burning-wreck effect
  Ref<GameObject> Smoke;  // "HittedSmoke", shown while damaged
  Ref<KA52UpRotor> kA52UpRotor;
  Ref<KA52DownRotor> kA52DownRotor;

  void EngineControl(bool active);
  void FireControl(bool active);
  void HittedVisualisation(float hittedLvl);

  void Start() override;
};

}  // namespace cg
