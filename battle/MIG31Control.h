// MIG31Control.h -- the MiG-31 interceptor: one engine flame, fire, soot-black exhaust when
// damaged.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class MIG31Control : public Behaviour {
  CG_COMPONENT(MIG31Control)
 public:
  Ref<GameObject> Fire;    // the burning-wreck effect
  Ref<GameObject> Engine;  // exhaust flame (particle effect)

  void EngineControl(bool active);
  void FireControl(bool active);
  void HittedVisualisation(float hittedLvl);

  void Start() override;
};

}  // namespace cg
