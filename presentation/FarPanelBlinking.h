// FarPanelBlinking.h -- blinks the child "FarPanel2".
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace cg {

class FarPanelBlinking : public Behaviour {
  CG_COMPONENT(FarPanelBlinking)
 public:
  float flickerFrequency = 1.0f;
  Ref<GameObject> FarGO;  // the child "FarPanel2"

  void Start() override;
  void Update() override;
};

}  // namespace cg
