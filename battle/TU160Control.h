// TU160Control.h -- the Tu-160 bomber: two engine flames, fire, soot-black exhaust when damaged.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class TU160Control : public Behaviour {
  CG_COMPONENT(TU160Control)
 public:
  Ref<GameObject> Fire;         // the burning-wreck effect
  Ref<GameObject> EngineLeft;   // exhaust flame (particle effect)
  Ref<GameObject> EngineRight;  // exhaust flame (particle effect)

  void EngineControl(bool active);
  void FireControl(bool active);
  void HittedVisualisation(float hittedLvl);

  void Start() override;
};

}  // namespace cg
