// ImpactEffect.h -- plays its child effects once, when its object comes down onto the ground:
// the dust and flames thrown up where a burning aircraft hits.
#pragma once

#include "platform/core/Behaviour.h"

namespace cg {

class ImpactEffect : public Behaviour {
  CG_COMPONENT(ImpactEffect)
 public:
  float groundClearance = 4.0f;  // this close above the terrain counts as the ground
  bool played = false;

  void Update() override;
};

}  // namespace cg
